#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ProcesTestowy.h"

// knn-batch's output of a subset search taken apart: the lines before the workers' lines (the
// statistics), the workers' lines as a multiset (their order varies with the threads and ranks), and
// the result lines with the working time's value left out.
struct TWyjscieWyszukiwania {
  std::vector<std::string> przed;
  std::multiset<std::string> kombinacje;
  std::vector<std::string> wynik;

  bool operator==(const TWyjscieWyszukiwania&) const = default;

  explicit TWyjscieWyszukiwania(const std::string& wyjscie) {
    for (std::string linia : Linie(wyjscie)) {
      if (linia.starts_with("Atrybuty=") && linia.find("    K=") != std::string::npos)
        kombinacje.insert(linia);
      else if (kombinacje.empty() && wynik.empty() && linia != "")
        przed.push_back(linia);
      else
        wynik.push_back(linia.starts_with("Czas pracy: ") ? "Czas pracy: *" : linia);
    }
  }
};

// The process of argumenty killed (SIGKILL, as a lost host or an out-of-memory end would) once it has
// printed half the combination lines that the whole run cale printed.
inline TWynikProcesu ZabityWPolowie(std::vector<std::string> argumenty, const std::string& cale) {
  TUruchomienie zabity;
  zabity.argumenty = std::move(argumenty);
  const std::size_t polowa = TWyjscieWyszukiwania(cale).kombinacje.size() / 2;
  // Counts only what came since the last look: the output grows to megabytes, and is looked at often.
  zabity.przerwijGdy = [polowa, linie = std::size_t{0},
                        przejrzane = std::size_t{0}](const TWynikProcesu& dotad) mutable {
    const std::string& wyjscie = dotad.wyjscie;
    linie += static_cast<std::size_t>(
        std::count(wyjscie.begin() + static_cast<std::ptrdiff_t>(przejrzane), wyjscie.end(), '\n'));
    przejrzane = wyjscie.size();
    return linie > polowa;
  };
  zabity.sygnal = SIGKILL;
  return Uruchom(zabity);
}

// Whether the checkpoint's lock was let go within the time: the processes of a job whose mpirun was
// killed live on a while, their search and its lock with them.
inline bool BlokadaZwolniona(const std::string& plik, std::chrono::seconds limit = std::chrono::seconds(120)) {
  const auto koniec = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const int deskryptor = ::open(plik.c_str(), O_RDONLY | O_CLOEXEC);
    struct flock blokada {};
    blokada.l_type = F_WRLCK;
    blokada.l_whence = SEEK_SET;
    const bool wolna = deskryptor >= 0 && ::fcntl(deskryptor, F_GETLK, &blokada) == 0 && blokada.l_type == F_UNLCK;
    if (deskryptor >= 0) ::close(deskryptor);
    if (wolna) return true;
    if (std::chrono::steady_clock::now() > koniec) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// A data set of 14 attributes and 3 classes as tab file text, the same for the same seed: values with
// one decimal around a centre per class, so that many subsets tie.
inline std::string Zbior14(uint32_t ziarno, int obiekty) {
  std::mt19937 generator(ziarno);
  std::string tekst;
  for (int i = 0; i < obiekty; ++i) {
    const int klasa = i % 3 + 1;
    for (int a = 0; a < 14; ++a) {
      const int wartosc = klasa * (a % 4) + static_cast<int>(generator() % 40);
      tekst += std::to_string(wartosc / 10) + "." + std::to_string(wartosc % 10) + " ";
    }
    tekst += std::to_string(klasa) + "\n";
  }
  return tekst;
}
