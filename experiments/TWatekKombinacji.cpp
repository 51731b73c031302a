#include "TWatekKombinacji.h"

#include "Arytmetyka.h"
#include "BlokiMasek.h"
#include "Format.h"
#include "TLogikaOkna.h"
#include "WszystkieK.h"

TWatekKombinacji::TWatekKombinacji(TLogikaOkna& logika, void (TLogikaOkna::*pokazPostep)())
    : logika_(logika),
      separator_(logika.Okno.SeparatorDziesietny()),
      pokazPostep_([&logika, pokazPostep] { (logika.*pokazPostep)(); }),
      dopiszLinie_([this] { DopiszLinie(); }) {}

TWatekKombinacji::~TWatekKombinacji() = default;

void TWatekKombinacji::Resume() {
  logika_.PracujaceWatki.fetch_add(1, std::memory_order_relaxed);
  try {
    watek_.emplace([this] { Watek(); }, StosWatku);
  } catch (...) {
    logika_.PracujaceWatki.fetch_sub(1, std::memory_order_relaxed);
    throw;
  }
}

void TWatekKombinacji::WaitFor() {
  if (watek_ && watek_->joinable()) watek_->join();
}

void TWatekKombinacji::Watek() {
  std::atomic<int32_t>& pracujace = logika_.PracujaceWatki;
  FrontEnd& okno = logika_.Okno;
  try {
    Execute();
  } catch (...) {
    // A failed evaluation or handed procedure ends the run without a word; the slot keeps its best.
  }
  // Publishes the slot to the coordinator, which may join and release this worker from here on.
  pracujace.fetch_sub(1, std::memory_order_release);
  okno.Obudz();
}

void TWatekKombinacji::Execute() {
  TLogikaOkna& l = logika_;
  l.NajlepszaDokladnosc[Numer] = 0;
  l.NajlepszeK[Numer] = 1;
  l.NajlepszeAtrybuty[Numer].clear();

  const int32_t wolne = l.Dane.LiczbaAtrybutow - BityPrefiksu;
  const auto ostatnia = static_cast<int32_t>((int64_t{1} << wolne) - 1);
  MaskaAtrybutow maska = Prefiks;
  maska.resize(l.Dane.LiczbaAtrybutow, '0');
  // 64-bit, so that the loop ends after 2^31 - 1.
  for (int64_t c = 0; c <= ostatnia; ++c) {
    if (Terminated()) break;
    for (int32_t j = 0; j < wolne; ++j) maska[BityPrefiksu + j] = (c >> j) & 1 ? '1' : '0';
    l.PostepWatku[Numer].store(static_cast<int32_t>(c), std::memory_order_relaxed);
    l.ZakresWatku[Numer].store(ostatnia, std::memory_order_relaxed);
    l.Okno.Synchronizuj(pokazPostep_);
    OcenMaske(c, maska);
  }
}

void TWatekKombinacji::ZapiszWynik(const MaskaAtrybutow& maska, int32_t K, double dokladnosc) {
  if (Loguj) {
    Linia = "Atrybuty=" + maska + "    K=" + std::to_string(K) + "   Total accuracy=" +
            FormatujStalo(dokladnosc, 4, separator_);
    logika_.Okno.Synchronizuj(dopiszLinie_);
  }
  if (dokladnosc > logika_.NajlepszaDokladnosc[Numer]) {
    logika_.NajlepszaDokladnosc[Numer] = dokladnosc;
    logika_.NajlepszeK[Numer] = K;
    logika_.NajlepszeAtrybuty[Numer] = maska;
  }
}

void TWatekKombinacji::DopiszLinie() { logika_.Okno.DodajDoLogu(Linia); }

TWatekA::TWatekA(TLogikaOkna& logika) : TWatekKombinacji(logika, &TLogikaOkna::PokazPostepA) {}

TWatekA::~TWatekA() = default;

void TWatekA::OcenMaske(int64_t c, const MaskaAtrybutow& maska) {
  const auto miara = RozpoznajMiare(logika_.Odleglosc);
  if (!miara) return ZapiszWynik(maska, K, logika_.Klasyfikuj(K, maska, false));
  if (!bloki_) bloki_ = std::make_unique<TBlokiMasek>(logika_.Dane, *miara, K, Prefiks);
  // A block is computed when its first combination comes up. A stop meanwhile leaves it: the
  // combination in progress is then evaluated alone, as it must still count.
  if (!bloki_->Zawiera(c) && !bloki_->Policz(c, [this] { return Terminated(); })) {
    ZapiszWynik(maska, K, logika_.Klasyfikuj(K, maska, false));
    return;
  }
  if (bloki_->Bledna(c)) ZglosNadmiar();
  ZapiszWynik(maska, K, bloki_->Dokladnosc(c));
}

TWatekB::TWatekB(TLogikaOkna& logika) : TWatekKombinacji(logika, &TLogikaOkna::PokazPostepB) {}

void TWatekB::OcenMaske(int64_t, const MaskaAtrybutow& maska) {
  // Every K of the mask in one pass, at the first K.
  TKlasyfikatorWszystkichK wszystkieK(logika_.Dane, logika_.Odleglosc, maska, logika_.Dane.Najmniejsza, 1, logika_.Okno);
  for (int32_t K = 1; K <= logika_.Dane.Najmniejsza; ++K) {
    if (Terminated()) return;
    ZapiszWynik(maska, K, wszystkieK.Klasyfikuj(K));
  }
}

void UruchomWatekKombinacji(TWatekKombinacji& watek) { watek.Resume(); }
