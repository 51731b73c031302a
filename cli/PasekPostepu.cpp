/*
 * Draws a progress bar of one or more lines on a terminal and redraws it in place. LiniePaska lays
 * out the text without touching the terminal; Pokaz limits the rate, erases the old bar and writes
 * the new one. narysowaneLinie_ ties the two halves together: it holds how many lines Wymaz must
 * take back, and 0 means nothing is drawn. Other output to the same terminal needs Wymaz first,
 * since the erasing counts lines up from the cursor.
 */
#include "PasekPostepu.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace {

constexpr auto OdstepRysowania = std::chrono::milliseconds(100);
constexpr int SzerokoscBelki = 30;
// Back to the first column, then erase to the end of the line.
constexpr const char* WymazLinie = "\r\033[K";
constexpr const char* WGore = "\033[1A";

// Columns a UTF-8 text takes: one per character.
int Kolumny(const std::string& tekst) {
  // Continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts as one
  // column.
  return static_cast<int>(std::count_if(tekst.begin(), tekst.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The text cut to its first n characters.
std::string Utnij(const std::string& tekst, int n) {
  int znaki = 0;
  for (std::size_t i = 0; i < tekst.size(); ++i) {
    // Cuts at the first byte of character n + 1, so no character is split: "aąb" cut to 2 keeps
    // three bytes, "aą".
    if ((tekst[i] & 0xC0) != 0x80 && znaki++ == n) return tekst.substr(0, i);
  }
  return tekst;
}

int SzerokoscTerminala(int deskryptor) {
  winsize rozmiar{};
  if (::ioctl(deskryptor, TIOCGWINSZ, &rozmiar) == 0 && rozmiar.ws_col > 0) return rozmiar.ws_col;
  return 80;
}

}  // namespace

std::vector<std::string> LiniePaska(int maksimum, int pozycja, const std::string& status, int szerokosc) {
  // Multiplied in 64 bits, as pozycja * 100 can overflow an int. A maximum of 0 shows 0%, and a
  // position past the maximum stays at 100%.
  const int64_t procent = maksimum > 0 ? std::clamp<int64_t>(int64_t{pozycja} * 100 / maksimum, 0, 100) : 0;
  // Both divisions round down: 1 of 3 is 33%, which gives 9 of the 30 marks.
  const int pelne = static_cast<int>(procent * SzerokoscBelki / 100);
  std::string belka = "[";
  belka.append(pelne, '#').append(SzerokoscBelki - pelne, '.').append("] ");
  belka.append(std::to_string(procent)).append("%  ");
  belka.append(std::to_string(pozycja)).append("/").append(std::to_string(maksimum));
  std::vector<std::string> kawalki = {belka};
  for (std::size_t od = 0; od < status.size();) {
    // Without a further gap find returns npos, and min turns it into the end of the text; od then
    // passes the end and the loop stops. Four spaces in a row give an empty piece, which is
    // skipped.
    const std::size_t przerwa = std::min(status.find("  ", od), status.size());
    if (przerwa > od) kawalki.push_back(status.substr(od, przerwa - od));
    od = przerwa + 2;
  }

  std::vector<std::string> linie;
  for (const std::string& kawalek : kawalki) {
    // The 2 is the gap put between joined pieces.
    if (!linie.empty() && Kolumny(linie.back()) + 2 + Kolumny(kawalek) <= szerokosc)
      linie.back() += "  " + kawalek;
    else
      linie.push_back(Utnij(kawalek, szerokosc));
  }
  return linie;
}

TPasekPostepu::TPasekPostepu(int deskryptor) : deskryptor_(deskryptor), terminal_(::isatty(deskryptor) == 1) {}

void TPasekPostepu::Pokaz(int maksimum, int pozycja, const std::string& status) {
  if (!terminal_) return;
  const auto teraz = std::chrono::steady_clock::now();
  if (teraz - ostatnieRysowanie_ < OdstepRysowania) return;
  ostatnieRysowanie_ = teraz;

  // The last column stays free, so that no terminal wraps a full line by itself.
  const auto linie = LiniePaska(maksimum, pozycja, status, SzerokoscTerminala(deskryptor_) - 1);
  // Must come before narysowaneLinie_ changes, as it erases by the old count.
  Wymaz();
  std::string bajty;
  // No newline after the last line: the cursor stays in it, where Wymaz starts.
  for (std::size_t i = 0; i < linie.size(); ++i) bajty += (i > 0 ? "\n" : "") + linie[i];
  Zapisz(bajty);
  narysowaneLinie_ = static_cast<int>(linie.size());
}

void TPasekPostepu::Wymaz() {
  if (narysowaneLinie_ == 0) return;
  std::string bajty = WymazLinie;
  // For three lines: erase the current one, then go up and erase twice.
  for (int i = 1; i < narysowaneLinie_; ++i) bajty.append(WGore).append(WymazLinie);
  Zapisz(bajty);
  narysowaneLinie_ = 0;
}

void TPasekPostepu::Zapisz(const std::string& bajty) const {
  // write may take only part of the bytes, so the rest is sent again from where it stopped.
  for (std::size_t zapisane = 0; zapisane < bajty.size();) {
    const ssize_t n = ::write(deskryptor_, bajty.data() + zapisane, bajty.size() - zapisane);
    if (n <= 0) return;  // a terminal that refuses the bar does not stop the run
    zapisane += static_cast<std::size_t>(n);
  }
}
