#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "SzybkiKlasyfikator.h"
#include "TMagazynDanych.h"
#include "UkladCzesci.h"
#include "UlozenieDanych.h"

// The fixed-K subset search of one worker, a block of its combinations at a time. A worker's mask of
// combination c is its prefix followed by c in base 2, least significant bit first, so the combinations
// of one block (consecutive c, the same high bits) differ only in the first free attributes: the block
// walks a tree over them, adding each attribute once per branch. Where the leaves go through bounds on
// their class sums (PrzedzialySum.h) and no distance can overflow, the tree adds estimates in doubles
// (DrzewoPrzyblizen.h), the block's fixed attributes first; a leaf whose bounds do not single out a class
// has its distances formed as the measure forms them and goes through the plain lists. Otherwise the tree
// adds the measure's own terms in increasing attribute order, rounded after every addition, and
// completes every leaf with the block's fixed high attributes, so that each mask's sums are the ones the
// measure itself forms. A block's results come all at once, when its last test object is done.
struct TWynikiBloku {
  int64_t od = 0;      // the first combination evaluated
  int64_t koniec = 0;  // past the last
  int32_t liczbaTestowych = 0;
  std::vector<int32_t> trafienia;  // from od on
  std::vector<char> bledne;

  bool Zawiera(int64_t c) const { return c >= od && c < koniec; }
  // Of a combination it holds: whether Klasyfikuj raises for it, and if not, its accuracy.
  bool Bledna(int64_t c) const { return bledne[static_cast<std::size_t>(c - od)]; }
  double Dokladnosc(int64_t c) const;
};

// The layout TBlokiMasek reads: every attribute of the store. It only reads it, so the workers of one
// search can share one.
std::shared_ptr<const TUlozenieDanych> UlozenieBlokow(const TMagazynDanych& dane,
                                                      TStronaTestowa testowe = TStronaTestowa::Testowe);

class TBlokiMasek {
 public:
  // prefiks: the worker's first characters; the free attributes follow it up to the attribute count.
  // A block has at most 2^najwiecejBitow combinations.
  // With czesci, a cross-validation: dane's test objects are its training objects, and each is
  // classified against the training objects outside its fold (UkladCzesci.h).
  TBlokiMasek(const TMagazynDanych& dane, TMiara miara, int32_t K, const MaskaAtrybutow& prefiks,
              int32_t najwiecejBitow = 16, const TUkladCzesci* czesci = nullptr);
  // The same on a layout made by UlozenieBlokow, which it keeps.
  TBlokiMasek(std::shared_ptr<const TUlozenieDanych> ulozenie, TMiara miara, int32_t K, const MaskaAtrybutow& prefiks,
              int32_t najwiecejBitow = 16, const TUkladCzesci* czesci = nullptr);

  // The bits of the largest block: enough combinations to share the work, within a bound on the
  // distances one block computes.
  int32_t BityBloku() const { return bity_; }
  // Evaluates the combinations from od to the end of the block of 2^bity (bity <= BityBloku) that
  // holds od; those before od in the block are skipped. takt is called after each test object with
  // the share of the test objects done; when it says false the block is left and nothing comes back.
  std::optional<TWynikiBloku> Policz(int64_t od, int32_t bity, const std::function<bool(double udzial)>& takt);

 private:
  void Galaz(int32_t poziom, uint32_t nizsze, int32_t s, const double* czesciowe);
  // Completes the leaf with attribute ostatni (none when negative) and the block's high attributes, and
  // evaluates it.
  void Lisc(uint32_t nizsze, int32_t s, const double* czesciowe, int32_t ostatni);
  // The tree over estimates: its last two levels give a package of four leaves at once.
  void GalazPrzyblizona(int32_t poziom, uint32_t nizsze, int32_t s, const double* czesciowe);
  void CzworkaLisci(int32_t poziom, uint32_t nizsze, int32_t s, const double* czesciowe);
  // A leaf's distances to every grouped training object (those of its fold too): with the plain lists
  // or into the next lane of the package.
  void Ocen(uint32_t nizsze, const double* odleglosci);
  void OcenPaczke();
  void Zalicz(uint32_t nizsze, int32_t klasa);
  void DodajAtrybut(int32_t atrybut, int32_t s, const double* z, double* do_);
  // The measure's own distances of a leaf of the block into lisc_.
  void DokladneOdleglosci(uint32_t nizsze, int32_t s);
  // Above every distance any mask can give; the distances need no look for an overflow when it is
  // below BezpiecznaSuma.
  long double NajwiekszaOdleglosc() const;

  std::shared_ptr<const TUlozenieDanych> ulozenie_;
  const TUlozenieDanych& u_;
  // The classes of the training objects a test object is classified against: all of u_'s, or in a
  // cross-validation those outside the test object's fold, refilled for each.
  TUlozenieDanych klasy_;
  const TUkladCzesci* czesci_;
  int32_t czesc_ = 0;
  std::vector<double> bezCzesci_;
  TMiara miara_;
  int32_t bityPrefiksu_;
  std::vector<int32_t> atrybutyPrefiksu_;
  int32_t wolne_;
  int32_t bity_;
  std::vector<int32_t> atrybutyWysokie_;  // the chosen high attributes of the block computed last
  std::vector<std::vector<double>> poziomy_;
  std::vector<double> lisc_;
  TPrzewidywanie przewidywanie_;
  int32_t k_;
  // With K up to NajwiecejSieci the leaves go four at a time, side by side, through bounds on their
  // class sums (PrzedzialySum.h); only near ties does a leaf go through the plain lists.
  bool paczkami_;
  // With them, and where no distance can overflow, the tree adds estimates.
  bool przyblizone_ = false;
  std::vector<double> paczka_;  // the distances of position g of leaf j at [4 g + j]
  // Per class c from 1, of leaf j at [4 c + j]: the smallest distances' sum and the fill; the lower bounds.
  std::vector<double> najmniejszePaczki_, wypelnieniePaczki_, dolne_;
  // The leaf of each lane, or Pominiety for a lane not to be counted.
  static constexpr uint32_t Pominiety = UINT32_MAX;
  uint32_t lisciePaczki_[4] = {};
  int32_t wPaczce_ = 0;
  bool mozliwyNadmiar_ = true;
  int32_t bityBiezacego_ = 0;
  int32_t s_ = 0;           // the test object under way
  uint32_t pominiete_ = 0;  // the leaves below this one are skipped
  int32_t poprawna_ = 0;
  TWynikiBloku wyniki_;
};
