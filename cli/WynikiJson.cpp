/*
 * Turns the state that a run left in the window's logic into one JSON text. DokumentJson first
 * lays down the settings, the training set's figures and default result fields. At most one of the
 * three writers then fills in the fields of the run's kind, and dodatki is merged last. The
 * writers change the document in place, so a key they set replaces the default of the same name.
 */
#include "WynikiJson.h"

#include <nlohmann/json.hpp>

#include "LiczbyTekstowe.h"

namespace {

using nlohmann::json;

json Wynik(const MaskaAtrybutow& maska, int32_t K, double dokladnosc) {
  return {{"mask", maska}, {"k", K}, {"accuracy", dokladnosc}};
}

// The mask is looked up through najlepsze, and both calls pass an evaluation taken from that same
// object. Attribute numbers count from 1: mask "0110" gives attributes [2, 3] and size 2.
json Kombinacja(const TNajlepszeKombinacje& najlepsze, const TOcenionaKombinacja& ocena) {
  const MaskaAtrybutow maska = najlepsze.Maska(ocena);
  json atrybuty = json::array();
  for (std::size_t i = 0; i < maska.size(); ++i)
    if (maska[i] == '1') atrybuty.push_back(i + 1);
  return {{"mask", maska},
          {"attributes", atrybuty},
          {"size", atrybuty.size()},
          {"k", ocena.K},
          {"accuracy", ocena.dokladnosc}};
}

void Pojedynczy(const TWynikPojedynczego& wynik, json& dokument) {
  dokument["evaluated"] = 1;
  dokument["total"] = 1;
  dokument["result"] = Wynik(wynik.maska, wynik.K, wynik.dokladnosc);
  json klasy = json::array();
  for (const TWynikKlasy& klasa : WynikiKlas(wynik))
    klasy.push_back({{"class", klasa.klasa},
                     {"objects", klasa.obiekty},
                     {"correct", klasa.poprawne},
                     {"accuracy", klasa.dokladnosc}});
  dokument["classes"] = klasy;
  dokument["confusion"] = MacierzPomylek(wynik);
}

// Index k holds the accuracy of K = k + 1. A sweep stopped after 3 of 10 values gives evaluated 3,
// total 10 and per_k for K = 1 to 3.
void Przeglad(const TWynikPrzegladu& wynik, json& dokument) {
  dokument["stopped"] = wynik.zatrzymany;
  dokument["evaluated"] = wynik.dokladnosci.size();
  dokument["total"] = wynik.planowane;
  dokument["result"] = Wynik(wynik.maska, wynik.najlepszeK, wynik.najlepsza);
  json poK = json::array();
  for (std::size_t k = 0; k < wynik.dokladnosci.size(); ++k)
    poK.push_back({{"k", k + 1}, {"accuracy", wynik.dokladnosci[k]}});
  dokument["per_k"] = poK;
}

void Przeszukanie(const TWynikPrzeszukania& wynik, json& dokument) {
  dokument["stopped"] = wynik.zatrzymany;
  dokument["evaluated"] = wynik.ocenione;
  dokument["total"] = wynik.planowane;
  dokument["result"] = Wynik(wynik.maska, wynik.najlepszeK, wynik.najlepsza);
  json najlepsze = json::array();
  for (const TOcenionaKombinacja& ocena : wynik.najlepsze.Lista())
    najlepsze.push_back(Kombinacja(wynik.najlepsze, ocena));
  dokument["top"] = najlepsze;
  // False when more masks tie with the last one listed than are kept, so a reader can tell that
  // top ends inside a tie.
  dokument["top_complete"] = wynik.najlepsze.Pelna();
  json wedlugLiczby = json::array();
  // Empty entries are skipped, so a reader must go by each element's size, not by its position in
  // the array.
  for (const auto& ocena : wynik.najlepsze.NajlepszeWedlugLiczby())
    if (ocena) wedlugLiczby.push_back(Kombinacja(wynik.najlepsze, *ocena));
  dokument["best_by_size"] = wedlugLiczby;
}

}  // namespace

std::string DokumentJson(const TOpcjeWsadu& opcje, const TLogikaOkna& logika, double sekundy,
                         const nlohmann::json& dodatki) {
  const FrontEnd& okno = logika.Okno;
  const TMagazynDanych& dane = logika.Dane;
  const std::optional<TTrybPrzebiegu> tryb = opcje.tryb;
  // A run over all K has no single K to report and a search picks its own masks, so the matching
  // setting is null. Without a run tryb is empty and both comparisons are false.
  const bool zK = tryb == TTrybPrzebiegu::Pojedynczy || tryb == TTrybPrzebiegu::Kombinacje;
  const bool zListy = tryb == TTrybPrzebiegu::Pojedynczy || tryb == TTrybPrzebiegu::PoWszystkichK;

  // Both branches are wrapped in json so that the conditional has one type and a missing run comes
  // out as null.
  json ustawienia = {{"run", tryb ? json(std::string(NazwaTrybu(*tryb))) : json(nullptr)},
                     {"distance", std::string(NazwaOdleglosci(okno.IndeksOdleglosci()))},
                     {"threads", logika.LiczbaWatkow},
                     {"log", okno.LogujZaznaczone()},
                     {"train", opcje.treningowy},
                     {"test", opcje.testowy}};
  // The K a run used, as it wrote it back into the field.
  const std::optional<int32_t> K = CzytajLiczbeCalkowita(okno.Tekst(Kontrolka::eK));
  // The field's text may not read as an integer; k is then null even for a run with one K.
  ustawienia["k"] = zK && K ? json(*K) : json(nullptr);
  ustawienia["mask"] = zListy ? json(logika.MaskaZListy()) : json(nullptr);
  if (opcje.regula) ustawienia["rule"] = std::string(NazwaReguly(*opcje.regula));

  // These defaults stay when there was no run or it stored no result: zero counts and a null
  // result.
  json dokument = {{"settings", ustawienia},
                   {"train",
                    {{"objects", dane.LiczbaObiektow},
                     {"attributes", dane.LiczbaAtrybutow},
                     {"classes", dane.LiczbaKlas},
                     {"largest_class", dane.Najliczniejsza},
                     {"smallest_class", dane.Najmniejsza}}},
                   {"stopped", false},
                   {"evaluated", 0},
                   {"total", 0},
                   {"elapsed_s", sekundy},
                   {"result", nullptr}};
  const TWynikiPrzebiegow& wyniki = logika.Wyniki;
  // The kind of run is checked as well as the stored result, so a result of another kind in Wyniki
  // does not reach the document.
  if (tryb == TTrybPrzebiegu::Pojedynczy && wyniki.pojedynczy) Pojedynczy(*wyniki.pojedynczy, dokument);
  if (tryb == TTrybPrzebiegu::PoWszystkichK && wyniki.przeglad) Przeglad(*wyniki.przeglad, dokument);
  if (tryb && JestPrzeszukaniem(*tryb) && wyniki.przeszukanie) Przeszukanie(*wyniki.przeszukanie, dokument);
  // The merge replaces top-level keys of the same name whole, so it has to follow the writers.
  dokument.update(dodatki);
  return dokument.dump(2);
}
