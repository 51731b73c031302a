/*
 * Runs cross-validation on the training file for each run mode of the command line and sets its
 * figures beside the accuracy on the test file. PrzebiegZWalidacja gathers the folds, the engine
 * and the window's objects into one TKontekst and hands it to the single run, the K sweep or the
 * subset search. The last two choose their K or mask by the folds alone, and Podsumuj then scores
 * the chosen model on both sides. Text goes out as the work proceeds, JSON parts collect in
 * dodatki, and the sweep and the search finally store their results in the window's Wyniki.
 */
#include "WalidacjaWsadu.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <stdexcept>
#include <utility>

#include "Arytmetyka.h"
#include "CommandLine.h"
#include "DataCzas.h"
#include "Format.h"
#include "MiaryWsadu.h"
#include "PrzebiegWalidacji.h"
#include "PrzeszukanieWalidacji.h"
#include "PrzyWyjsciu.h"
#include "Raportowanie.h"
#include "TSesjaPorcji.h"
#include "Walidacja.h"
#include "WynikiTsv.h"
#include "WypisKonsoli.h"

namespace {

using nlohmann::json;

// Which figure to believe: the choice this run made never saw the test file; a single run chooses
// nothing, and its settings may have been chosen on the test file before.
std::string Uczciwa(TTrybPrzebiegu tryb) {
  if (tryb == TTrybPrzebiegu::Pojedynczy)
    return "The held-out accuracy is the honest figure, unless the test file helped choose this K and these "
           "attributes.";
  return "The held-out accuracy is the honest figure: the test file took no part in this choice.";
}

// What every --cv run shares: the folds, the engine, the K bound, the settings read off the window.
struct TKontekst {
  const TOpcjeWsadu& opcje;
  FrontEndKonsoli& okno;
  TLogikaOkna& logika;
  TWyjscieWynikow& wyjscie;
  TCzesci czesci;
  std::unique_ptr<TWalidacja> walidacja;
  // Stays 0 until the engine exists; PrzebiegZWalidacja sets it before any mode runs.
  int32_t najwiekszeK = 0;
  std::string separator;
  bool tekst = false;
  const TUstawieniaPorcji* porcje = nullptr;  // the subset searches in chunks

  // Prints in the text format only, so callers need no test of their own. Tsv rows bypass it and
  // go straight to wyjscie.
  void Linia(const std::string& linia) const {
    if (tekst) wyjscie.Linia(linia);
  }
  std::string F(double wartosc) const { return FormatujStalo(wartosc, 4, separator); }
};

// The seed is named only for stratified folds, since CzesciPoJednym takes none.
std::string OpisMetody(const TCzesci& czesci) {
  if (czesci.poJednym) return "leave-one-out, " + std::to_string(czesci.liczba) + " folds";
  return std::to_string(czesci.liczba) + " stratified folds, seed " + std::to_string(czesci.ziarno);
}

// The folds' own figures and the pooled ones, as "validation" in json.
json Walidacja(const TKontekst& k, const TWynikWalidacji& wynik, const TMiaryKlasyfikacji& miary,
               const MaskaAtrybutow& maska, int32_t K) {
  json czesci = json::array();
  for (int32_t f = 0; f < k.czesci.liczba; ++f)
    czesci.push_back({{"fold", f + 1},
                      {"objects", wynik.obiekty[static_cast<std::size_t>(f)]},
                      {"correct", wynik.trafienia[static_cast<std::size_t>(f)]},
                      {"accuracy", wynik.DokladnoscCzesci(f)}});
  // Folds count from 0 inside and from 1 in the output. The seed is null for leave-one-out, so a
  // reader cannot take the unused default for a setting.
  return {{"method", k.czesci.poJednym ? "loo" : "stratified"},
          {"folds", k.czesci.liczba},
          {"seed", k.czesci.poJednym ? json(nullptr) : json(k.czesci.ziarno)},
          {"mask", maska},
          {"k", K},
          {"per_fold", czesci},
          {"objects", wynik.Obiekty()},
          {"correct", wynik.Trafienia()},
          {"accuracy", wynik.Dokladnosc()},
          {"interval", PrzedzialJson(PrzedzialWilsona(wynik.Trafienia(), wynik.Obiekty()))},
          {"mean", wynik.Srednia()},
          {"std", wynik.Odchylenie()},
          {"metrics", MiaryJson(miary)}};
}

// The cross-validated figures of the chosen model, its held-out score and, with --metrics, both
// evaluations' figures; into dodatki the same.
void Podsumuj(const TKontekst& k, const MaskaAtrybutow& maska, int32_t K, const TWynikPojedynczego& naTestowym,
              json& dodatki) {
  // Every training object is classified once here. The fold counts, the pooled measures and the
  // tsv rows below all come from this one list, so they cannot disagree.
  const std::vector<TKlasyfikacjaObiektu> obiekty = k.walidacja->Klasyfikuj(K, maska, k.logika.LiczbaWatkow);
  const TWynikWalidacji wynik = WynikCzesci(k.czesci, obiekty, k.walidacja->LiczbaKlas());
  // The pooled predictions are dressed up as a single run's result, which lets MiaryWyniku compute
  // both evaluations' measures in the same way.
  const TMiaryKlasyfikacji miaryWalidacji =
      MiaryWyniku(TWynikPojedynczego{maska, K, k.logika.Dane.LiczbaKlas, wynik.Dokladnosc(), obiekty, 0});
  const TMiaryKlasyfikacji miaryTestu = MiaryWyniku(naTestowym);

  // Leave-one-out has one object per fold, so a line for each would only say 0 or 1 correct; the
  // fold lines are left out there and when logging is off.
  if (k.okno.LogujZaznaczone() && !k.czesci.poJednym)
    for (int32_t f = 0; f < k.czesci.liczba; ++f)
      k.Linia("Fold " + std::to_string(f + 1) + ": " + std::to_string(wynik.trafienia[static_cast<std::size_t>(f)]) +
              " of " + std::to_string(wynik.obiekty[static_cast<std::size_t>(f)]) +
              "   Accuracy=" + k.F(wynik.DokladnoscCzesci(f)));
  k.Linia(LiniaDokladnosci("Cross-validated accuracy", miaryWalidacji, k.separator));
  k.Linia("Mean over folds=" + k.F(wynik.Srednia()) + "   Standard deviation=" + k.F(wynik.Odchylenie()));
  k.Linia(LiniaDokladnosci("Held-out accuracy", miaryTestu, k.separator));
  k.Linia(Uczciwa(*k.opcje.tryb));
  if (k.opcje.miary) {
    for (const std::string& linia : LinieMiar("Held-out metrics:", miaryTestu, k.separator)) k.Linia(linia);
    for (const std::string& linia : LinieMiar("Cross-validated metrics:", miaryWalidacji, k.separator)) k.Linia(linia);
  }
  dodatki["validation"] = Walidacja(k, wynik, miaryWalidacji, maska, K);
  json naTescie = MiaryJson(miaryTestu);
  naTescie["mask"] = maska;
  naTescie["k"] = K;
  dodatki["held_out"] = naTescie;

  // Only the single run gets a row per object; the sweep and the search write a table per K or per
  // mask instead. Both indexes count from 0, so s = 0 in fold index 2 is written as object 1, fold
  // 3.
  if (k.opcje.format == TFormatWynikow::Tsv && k.opcje.tryb == TTrybPrzebiegu::Pojedynczy) {
    k.wyjscie.Linia("object\tfold\tclass\tpredicted\tsum");
    for (std::size_t s = 0; s < obiekty.size(); ++s)
      k.wyjscie.Linia(std::to_string(s + 1) + '\t' + std::to_string(k.czesci.czesc[s] + 1) + '\t' +
                      std::to_string(obiekty[s].poprawna) + '\t' + std::to_string(obiekty[s].przewidziana) + '\t' +
                      LiczbaKrotka(obiekty[s].suma));
  }
}

// K as the window reads it, then kept within what every fold's training part allows.
int32_t KWalidacji(TKontekst& k) {
  // A lowered K is also written back to the field, because the window's own run takes K from
  // there. With 25 in the field and a bound of 18, the field becomes 18; with a bound of 0 it
  // becomes 1.
  int32_t K = k.logika.OdczytajK();
  if (K > k.najwiekszeK) {
    K = std::max(k.najwiekszeK, 1);
    k.okno.UstawTekst(Kontrolka::eK, std::to_string(K));
  }
  return K;
}

// K is settled before przebiegOkna starts, so the run and the folds use the same one. A nonzero
// status from the run ends the work here, without validation figures.
void Pojedynczy(TKontekst& k, const std::function<int()>& przebiegOkna, TWynikWalidacjiWsadu& wynik) {
  KWalidacji(k);
  if ((wynik.kod = przebiegOkna()) != 0) return;
  // A status of 0 has to mean that Wyniki.pojedynczy is filled. K and the mask are taken from that
  // result, not read from the window again.
  const TWynikPojedynczego& naTestowym = *k.logika.Wyniki.pojedynczy;
  k.Linia("");
  k.Linia("Cross-validation on the training file: " + OpisMetody(k.czesci) + ", K=" + std::to_string(naTestowym.K) +
          ", Atrybuty=" + naTestowym.maska);
  Podsumuj(k, naTestowym.maska, naTestowym.K, naTestowym, wynik.dodatki);
}

// Scores one mask with every K up to the folds' bound, and only then evaluates the test file, with
// the best K alone.
void Przeglad(TKontekst& k, TWynikWalidacjiWsadu& wynik) {
  const double start = Teraz();
  const MaskaAtrybutow maska = k.logika.MaskaZListy();
  k.Linia("");
  k.Linia("Cross-validation on the training file: " + OpisMetody(k.czesci));
  // As the hold-out sweep's Stop: an event pass before each K, where a Ctrl+C arrives; the K in
  // progress still counts.
  std::atomic<bool> stop{false};
  k.okno.PrzyPrzerwaniu = [&stop] { stop = true; };
  // Declared after stop, so it is destroyed first: the handler is gone before the flag it refers
  // to, on an exception too.
  const TPrzyWyjsciu bezStopu([&k] { k.okno.PrzyPrzerwaniu = nullptr; });
  std::optional<TDokladnosciWszystkichK> poK;
  TWynikPrzegladu przeglad{maska, {}, k.najwiekszeK};
  for (int32_t K = 1; K <= k.najwiekszeK; ++K) {
    k.okno.PrzetworzZdarzenia();
    // Every K is worked out at once, when K = 1 is asked for, after its event pass.
    if (!poK) {
      // One call fills the table for all K; later turns of the loop only look up their figure. Bad
      // results are checked for before the first K is added to the sweep.
      poK = k.walidacja->WszystkieK(maska, k.najwiekszeK, k.logika.LiczbaWatkow);
      if (poK->Bledne(k.najwiekszeK)) ZglosNadmiar();
    }
    const double dokladnosc = poK->Dokladnosc(K);
    if (k.okno.LogujZaznaczone()) k.Linia("K=" + std::to_string(K) + "   Cross-validated accuracy=" + k.F(dokladnosc));
    // DopiszK is not told which K the figure belongs to, so the calls have to come in the order 1,
    // 2, 3 and so on.
    DopiszK(przeglad, dokladnosc);
    // A stop that arrives at the last K has cut nothing off. With a bound of 20, a stop at K=7
    // keeps 1 to 7 and marks the sweep as stopped, while one at K=20 leaves it complete.
    if (stop) {
      przeglad.zatrzymany = K < k.najwiekszeK;
      break;
    }
  }
  k.Linia("");
  k.Linia("Best by cross-validation:");
  k.Linia("Atrybuty=" + maska + "    K=" + std::to_string(przeglad.najlepszeK));
  Podsumuj(k, maska, przeglad.najlepszeK, NaZbiorzeTestowym(k.logika, maska, przeglad.najlepszeK), wynik.dodatki);
  k.Linia("");
  k.Linia("Czas pracy: " + CzasNaTekst(Teraz() - start, k.separator));
  if (k.opcje.format == TFormatWynikow::Tsv) {
    k.wyjscie.Linia(NaglowekTsv(TTrybPrzebiegu::PoWszystkichK));
    for (const std::string& wiersz : WierszeTsv(przeglad)) k.wyjscie.Linia(wiersz);
  }
  wynik.zatrzymany = przeglad.zatrzymany;
  // The sweep is moved away last, after its rows and its stop mark have been read.
  przeglad.numer = ++k.logika.Wyniki.numer;
  k.logika.Wyniki.przeglad = std::move(przeglad);
}

// Masks and progress are counted as the hold-out search counts them.
constexpr int32_t MaksAtrybutowKombinacji = 31;

// The search in the chunks of k.porcje (TSesjaPorcji, with the folds): its evaluations in each worker's
// order to poOcenie, the ones a checkpoint gave back first; Ctrl+C stops it as the hold-out search in
// chunks stops. The session is the window's meanwhile, for the progress lines' best so far.
TWynikWalidacjiKombinacji PrzeszukajPorcjami(TKontekst& k, const TZadanieWalidacji& zadanie,
                                             const TSluchaczWalidacji::TPoOcenie& poOcenie) {
  TLogikaOkna& l = k.logika;
  const int32_t n = l.Dane.LiczbaAtrybutow;
  // A copy, because the fold engine has to be added and the caller's settings are const.
  TUstawieniaPorcji ustawienia = *k.porcje;
  ustawienia.Walidacja = k.walidacja.get();
  // Counts masks times folds times K values: 10 attributes, 5 folds and every K up to 20 give 1024
  // * 5 * 20 = 102400. It is 64-bit because 31 attributes alone make 2^31 masks, more than int32_t
  // holds.
  const int64_t razem = (int64_t{1} << n) * k.czesci.liczba * (zadanie.wszystkieK ? k.walidacja->NajwiekszeK() : 1);
  // The bar's maximum is the scaled position of a finished search, so maximum and position share
  // one scale.
  k.okno.UstawMaksimumPaska(PozycjaPaskaWalidacji(razem, razem));
  k.okno.UstawPozycjePaska(0);
  l.CzasStartu = Teraz();
  l.PoOcenieKombinacji = poOcenie;
  auto sesja = std::make_unique<TSesjaPorcji>(l, ustawienia);
  TSesjaPorcji& s = *sesja;
  // The window logic owns the session from here on. Moving the pointer leaves the object where it
  // is, so s stays valid until the reset below.
  l.SesjaKombinacji = std::move(sesja);
  std::function<void()> przedtem = std::exchange(k.okno.PrzyPrzerwaniu, [&s] { s.Zatrzymaj(); });
  // The earlier handler comes back before the session is destroyed, since the one it replaces
  // refers to s. This also runs when the search throws.
  const TPrzyWyjsciu poSesji([&] {
    k.okno.PrzyPrzerwaniu = std::move(przedtem);
    l.SesjaKombinacji.reset();
    l.PoOcenieKombinacji = nullptr;
  });
  s.Uruchom(zadanie.wszystkieK, l.BityWatkow, zadanie.K);
  s.Czekaj();
  TWynikWalidacjiKombinacji wynik;
  // Moved out while the session still lives; the guard above destroys it on return.
  wynik.najlepsze = std::move(s.Najlepsze());
  wynik.najlepsze.Zakoncz();
  wynik.planowane = int64_t{1} << n;
  // A stop counts only if masks were left: with 10 attributes and all 1024 evaluated, the search
  // is complete even if a stop was asked for.
  wynik.zatrzymany = s.Zatrzymana() && wynik.najlepsze.Ocenione() < wynik.planowane;
  wynik.przerwaneBledemOceny = s.PrzerwaneBledemOceny();
  return wynik;
}

// Searches the attribute masks, in chunks when k.porcje is set, then summarises the best one and
// scores the best list on the test file.
void Przeszukanie(TKontekst& k, bool wszystkieK, TWynikWalidacjiWsadu& wynik) {
  const int32_t n = k.logika.Dane.LiczbaAtrybutow;
  if (n > MaksAtrybutowKombinacji)
    throw std::runtime_error("the subset searches take at most " + std::to_string(MaksAtrybutowKombinacji) +
                             " attributes; the training file has " + std::to_string(n));
  // 0 stands for a search over every K; the K field is then neither read nor changed.
  const int32_t K = wszystkieK ? 0 : KWalidacji(k);
  const double start = Teraz();
  k.Linia("");
  k.Linia("Cross-validation on the training file: " + OpisMetody(k.czesci));
  if (k.opcje.format == TFormatWynikow::Tsv) k.wyjscie.Linia(NaglowekTsv(*k.opcje.tryb));

  // K is at least 1 even when every K is searched. The thread bits are held to the attribute
  // count, as there are only 2^n masks to share out: 5 bits with 3 attributes become 3.
  const TZadanieWalidacji zadanie{wszystkieK, std::max(K, 1), k.najwiekszeK, std::min(k.logika.BityWatkow, n)};
  std::atomic<bool> stop{false};
  k.okno.PrzyPrzerwaniu = [&stop] { stop = true; };
  const TPrzyWyjsciu bezStopu([&k] { k.okno.PrzyPrzerwaniu = nullptr; });
  const bool loguj = k.okno.LogujZaznaczone();
  TSluchaczWalidacji sluchacz;
  // Tsv rows are written for each evaluation whether or not logging is ticked; the tick governs
  // the text lines only.
  sluchacz.poOcenie = [&](const TOcenionaKombinacja& ocena, const MaskaAtrybutow& maska) {
    if (loguj)
      k.Linia("Atrybuty=" + maska + "    K=" + std::to_string(ocena.K) +
              "   Cross-validated accuracy=" + k.F(ocena.dokladnosc));
    if (k.opcje.format == TFormatWynikow::Tsv) k.wyjscie.Linia(WierszTsv(maska, ocena));
  };
  sluchacz.postep = [&](int64_t zrobione, int64_t razem) {
    k.okno.UstawMaksimumPaska(PozycjaPaskaWalidacji(razem, razem));
    k.okno.UstawPozycjePaska(PozycjaPaskaWalidacji(zrobione, razem));
  };
  k.okno.RozpocznijPrzebieg();
  TWynikWalidacjiKombinacji przeszukanie;
  try {
    przeszukanie =
        k.porcje ? PrzeszukajPorcjami(k, zadanie, sluchacz.poOcenie)
                 : PrzeszukajZWalidacja(*k.walidacja, zadanie, n, k.logika.IleNajlepszych, k.okno, stop, sluchacz);
  } catch (...) {
    // Every RozpocznijPrzebieg needs its ZakonczPrzebieg, so the failing path closes the run
    // before the error goes on.
    k.okno.ZakonczPrzebieg();
    throw;
  }
  k.okno.ZakonczPrzebieg();
  // Read before przeszukanie is moved from in the next statement.
  const int32_t przerwane = przeszukanie.przerwaneBledemOceny;
  TWynikPrzeszukania wynikPrzeszukania = WynikPrzeszukaniaWalidacji(k.logika, wszystkieK, K, std::move(przeszukanie));
  // A reference into wynikPrzeszukania, which therefore must not be moved away before the last use
  // of the mask.
  const MaskaAtrybutow& maska = wynikPrzeszukania.maska;
  const std::vector<TOcenionaKombinacja> lista = wynikPrzeszukania.najlepsze.Lista();

  k.Linia("");
  k.Linia("Best by cross-validation:");
  // The list is empty when a stop or an overflow came before any evaluation; there is then no
  // model to summarise.
  if (!lista.empty()) {
    const int32_t najlepszeK = wynikPrzeszukania.najlepszeK;
    k.Linia("Atrybuty=" + maska + "   K=" + std::to_string(najlepszeK));
    Podsumuj(k, maska, najlepszeK, NaZbiorzeTestowym(k.logika, maska, najlepszeK), wynik.dodatki);
  } else {
    k.Linia("no mask evaluated");
  }
  k.Linia("");
  k.Linia("Czas pracy: " + CzasNaTekst(Teraz() - start, k.separator));

  // The held-out accuracy of the best masks too, best first by cross-validation.
  const std::vector<double> naTestowym = NaTestowymNajlepszych(k.logika, wynikPrzeszukania.najlepsze);
  json naTescie = json::array();
  if (k.opcje.najlepsze) {
    k.Linia("");
    k.Linia("Najlepsze kombinacje:");
  }
  // naTestowym runs parallel to lista, so index i means the same mask in both. The JSON list is
  // filled in any case, the text lines only with --top.
  for (std::size_t i = 0; i < lista.size(); ++i) {
    const TOcenionaKombinacja& ocena = lista[i];
    const MaskaAtrybutow m = wynikPrzeszukania.najlepsze.Maska(ocena);
    if (k.opcje.najlepsze)
      k.Linia("Atrybuty=" + m + "   K=" + std::to_string(ocena.K) +
              "   Cross-validated accuracy=" + k.F(ocena.dokladnosc) + "   Held-out accuracy=" + k.F(naTestowym[i]));
    naTescie.push_back(
        {{"mask", m}, {"k", ocena.K}, {"cross_validated", ocena.dokladnosc}, {"held_out", naTestowym[i]}});
  }
  wynik.dodatki["held_out_top"] = naTescie;

  wynik.zatrzymany = wynikPrzeszukania.zatrzymany;
  wynik.kod = 0;
  k.logika.Wyniki.Przeszukanie(wszystkieK) = std::move(wynikPrzeszukania);
  // As after the hold-out search: the result stands, but a script must not take it for a whole search's.
  if (przerwane > 0)
    WypiszLinie(stderr, std::string(NazwaProgramu) + ": " + std::to_string(przerwane) +
                            " workers ended early at a floating-point overflow; the result covers only the "
                            "combinations evaluated before it");
}

// The folds into --folds FILE, whole or not at all.
void ZapiszCzesci(const TKontekst& k) {
  if (!k.opcje.plikCzesci) return;
  TWyjscieWynikow plik(k.opcje.plikCzesci);
  plik.Linia("object\tclass\tfold");
  // KlasyTreningowe is indexed from 1 and czesc from 0, so j = 0 writes object 1 with the class at
  // [1] and the fold at [0].
  for (std::size_t j = 0; j < k.czesci.czesc.size(); ++j)
    plik.Linia(std::to_string(j + 1) + '\t' + std::to_string(k.logika.Dane.KlasyTreningowe[j + 1]) + '\t' +
               std::to_string(k.czesci.czesc[j] + 1));
  plik.Zakoncz();
}

}  // namespace

// Returns the folds, or the text of a usage error when the fold count does not suit the data.
// opcje.walidacja must be set; 0 selects leave-one-out. Other exceptions pass through.
std::variant<TCzesci, std::string> CzesciZOpcji(const TOpcjeWsadu& opcje, const TMagazynDanych& dane) {
  try {
    return *opcje.walidacja == 0 ? CzesciPoJednym(dane) : CzesciWarstwowe(dane, *opcje.walidacja, opcje.ziarno);
  } catch (const std::invalid_argument& blad) {
    return std::string("--cv: ") + blad.what();
  }
}

// Throws when the window's distance is not one that RozpoznajMiare knows, so a returned engine is
// never null.
std::unique_ptr<TWalidacja> SilnikWalidacji(const TLogikaOkna& logika, const TCzesci& czesci) {
  const std::optional<TMiara> miara = RozpoznajMiare(logika.Odleglosc);
  if (!miara) throw std::runtime_error("--cv takes the window's two distance measures only");
  return std::make_unique<TWalidacja>(logika.Dane, *miara, czesci);
}

// opcje.tryb must be set. przebiegOkna is called for the single run only; the other modes do their
// own work here.
TWynikWalidacjiWsadu PrzebiegZWalidacja(const TOpcjeWsadu& opcje, const TCzesci& czesci, FrontEndKonsoli& okno,
                                        TLogikaOkna& logika, TWyjscieWynikow& wyjscie,
                                        const std::function<int()>& przebiegOkna, const TUstawieniaPorcji* porcje) {
  TWynikWalidacjiWsadu wynik;
  TKontekst k{opcje,
              okno,
              logika,
              wyjscie,
              czesci,
              SilnikWalidacji(logika, czesci),
              0,
              okno.SeparatorDziesietny(),
              opcje.format == TFormatWynikow::Tekst,
              porcje};
  k.najwiekszeK = k.walidacja->NajwiekszeK();
  // The folds are saved before the run, so the file is there even if the run later fails or is
  // stopped.
  ZapiszCzesci(k);
  switch (*opcje.tryb) {
    case TTrybPrzebiegu::Pojedynczy:
      Pojedynczy(k, przebiegOkna, wynik);
      break;
    case TTrybPrzebiegu::PoWszystkichK:
      Przeglad(k, wynik);
      break;
    case TTrybPrzebiegu::Kombinacje:
    case TTrybPrzebiegu::KombinacjeWszystkieK:
      Przeszukanie(k, *opcje.tryb == TTrybPrzebiegu::KombinacjeWszystkieK, wynik);
      break;
  }
  return wynik;
}

// Adds nothing unless a single run has left its result. The JSON part is filled in every format,
// the lines are printed in text only.
void DopiszMiary(const TOpcjeWsadu& opcje, const TLogikaOkna& logika, TWyjscieWynikow& wyjscie, json& dodatki) {
  if (!logika.Wyniki.pojedynczy) return;
  const TMiaryKlasyfikacji miary = MiaryWyniku(*logika.Wyniki.pojedynczy);
  if (opcje.format == TFormatWynikow::Tekst)
    for (const std::string& linia : LinieMiar("Metrics:", miary, logika.Okno.SeparatorDziesietny()))
      wyjscie.Linia(linia);
  dodatki["metrics"] = MiaryJson(miary);
}
