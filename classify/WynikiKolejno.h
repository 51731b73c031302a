#pragma once

#include <cstdint>
#include <vector>

#include "Arytmetyka.h"
#include "FrontEnd.h"
#include "Klasyfikator.h"
#include "SzybkiKlasyfikator.h"
#include "UlozenieDanych.h"

// A classification worked out ahead, on threads, told in object order as the plain evaluator tells
// it: each object's lines (logi nullptr: quiet), the measure's overflow at the first object whose
// class is 0 (after the lines of those before), then the closing lines; each object into obiekty when
// given, with wartosc(s), the rule's figure. Returns the accuracy.
template <typename Klasa, typename Wartosc>
double WynikiKolejno(const TUlozenieDanych& u, FrontEnd* logi, std::vector<TKlasyfikacjaObiektu>* obiekty, Klasa klasa,
                     Wartosc wartosc) {
  int32_t trafienia = 0;
  for (int32_t s = 0; s < u.liczbaTestowych; ++s) {
    if (logi && logi->LogujZaznaczone()) LogujBadanie(*logi, s + 1);
    const int32_t przewidziana = klasa(s);
    if (przewidziana == 0) ZglosNadmiar();
    if (logi && logi->LogujZaznaczone()) LogujKlasyfikacje(*logi, przewidziana, u.klasyTestowe[s]);
    if (obiekty) obiekty->push_back({u.klasyTestowe[s], przewidziana, wartosc(s)});
    trafienia += Trafiona(przewidziana, u.klasyTestowe[s], u.liczbaKlas);
  }
  const double dokladnosc = u.liczbaTestowych != 0 ? static_cast<double>(trafienia) / u.liczbaTestowych : 0;
  if (logi) LogujPodsumowanie(*logi, u.liczbaTestowych, dokladnosc);
  return dokladnosc;
}
