/*
 * Turns a position, a maximum and the elapsed time into progress text, and lets TLiniePostepu hand
 * on at most one such line per period. Rozpocznij sets the start that both the pace and the first
 * period count from, so it has to run before Pokaz.
 */
#include "LiniePostepu.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "Format.h"

namespace {

// A time left in the largest units that read easily.
std::string Czas(double sekundy) {
  const auto s = static_cast<int64_t>(std::llround(sekundy));
  // 119 stays "119 s" and 120 becomes "2 min"; 7199 rounds to "120 min" and 7200 reads "2 h 0
  // min".
  if (s < 120) return std::to_string(s) + " s";
  if (s < 7200) return std::to_string((s + 30) / 60) + " min";
  const int64_t minuty = (s + 30) / 60;
  return std::to_string(minuty / 60) + " h " + std::to_string(minuty % 60) + " min";
}

}  // namespace

std::string TekstPostepu(int maksimum, int pozycja, int pozycjaStartu, double sekundy, std::string_view separator) {
  // Widened to 64 bits because position times 100 can overflow an int.
  const int64_t procent = maksimum > 0 ? std::clamp<int64_t>(int64_t{pozycja} * 100 / maksimum, 0, 100) : 0;
  std::string tekst =
      std::to_string(pozycja) + " of " + std::to_string(maksimum) + " done (" + std::to_string(procent) + " %)";
  // With nothing done since the start the pace would be 0 and the time left a division by it.
  if (pozycja <= pozycjaStartu || sekundy <= 0) return tekst;
  const double tempo = (pozycja - pozycjaStartu) / sekundy;
  return tekst + ", " + FormatujStalo(tempo, tempo < 10 ? 2 : 1, separator) + " a second, " +
         Czas(std::max(maksimum - pozycja, 0) / tempo) + " left";
}

std::string TekstPrzejscia(double udzial, double sekundy) {
  std::string tekst = "test objects " + std::to_string(std::llround(std::clamp(udzial, 0.0, 1.0) * 100)) + " % done";
  if (udzial <= 0 || sekundy <= 0) return tekst;
  // 6 s spent on 0.25 gives 6 * 0.75 / 0.25 = 18 s left.
  return tekst + ", " + Czas(sekundy * (1 - udzial) / udzial) + " left";
}

TLiniePostepu::TLiniePostepu(std::chrono::seconds okres, std::function<void(const std::string&)> pisz)
    : okres_(okres), pisz_(std::move(pisz)) {}

void TLiniePostepu::Rozpocznij(int pozycja) {
  start_ = ostatnia_ = Zegar::now();
  pozycjaStartu_ = pozycja;
}

void TLiniePostepu::Pokaz(int maksimum, int pozycja, std::string_view separator,
                          const std::function<std::string()>& dodatek) {
  const auto teraz = Zegar::now();
  if (teraz - ostatnia_ < okres_) return;
  // Counted from now, so a long gap gives one line, not several to catch up.
  ostatnia_ = teraz;
  pisz_(TekstPostepu(maksimum, pozycja, pozycjaStartu_, std::chrono::duration<double>(teraz - start_).count(),
                     separator) +
        (dodatek ? dodatek() : ""));
}
