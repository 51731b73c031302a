#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "TFunkcjaOdleglosci.h"

// One evaluation of a subset search, by where the one-machine search meets it: the worker and the
// combination number there, and the K.
struct TOcenionaKombinacja {
  int32_t watek = 0;
  int64_t kombinacja = 0;
  int32_t K = 0;
  double dokladnosc = 0;
  bool operator==(const TOcenionaKombinacja&) const = default;
};

// The best masks of a search, one entry per mask (its first best K), best first: by accuracy, then in
// the order in which the one-machine search meets them (the lower worker, then the earlier combination),
// so that the first entry is the result line's. The ile best are kept, and every mask tied with the
// last of them too, up to a bound on memory. Also the best mask of every number of attributes and the
// count of masks evaluated. Fed on the main thread, each worker's evaluations in their order. Only a
// mask evaluated with each of its liczbaK Ks counts anywhere: a stop, or a failed evaluation, may end
// a worker after the first Ks of a mask, whose best so far is not the mask's (the result line, kept
// in the workers' slots, still takes those Ks).
class TNajlepszeKombinacje {
 public:
  TNajlepszeKombinacje() = default;
  // Ties beyond ile + najwiecejRemisow entries are left out, and Pelna says so.
  TNajlepszeKombinacje(int32_t bityWatkow, int32_t liczbaAtrybutow, int32_t liczbaK, std::size_t ile,
                       std::size_t najwiecejRemisow = 100000);

  void Dodaj(const TOcenionaKombinacja& ocena);
  // Closes the masks still open, every worker's last, counting those that got every K. Once everything
  // has been added.
  void Zakoncz();

  std::vector<TOcenionaKombinacja> Lista() const;
  bool Pelna() const { return pelna_; }
  // Index a: the best mask of a attributes, 0..LiczbaAtrybutow; nothing where none was evaluated.
  const std::vector<std::optional<TOcenionaKombinacja>>& NajlepszeWedlugLiczby() const { return wedlugLiczby_; }
  int64_t Ocenione() const { return ocenione_; }
  int32_t LiczbaAtrybutow() const { return liczbaAtrybutow_; }

  MaskaAtrybutow Maska(const TOcenionaKombinacja& ocena) const;
  int32_t LiczbaAtrybutowMaski(const TOcenionaKombinacja& ocena) const;

 private:
  // Within one accuracy: the one-machine search's order.
  using TMiejsce = std::tuple<int32_t, int64_t>;
  // A worker's mask still getting its Ks: its first best K so far and how many Ks it has had.
  struct TOtwarta {
    std::optional<TOcenionaKombinacja> najlepsza;
    int32_t ocenioneK = 0;
  };
  void Zamknij(TOtwarta& otwarta);
  void Zatwierdz(const TOcenionaKombinacja& ocena);

  int32_t bityWatkow_ = 0;
  int32_t liczbaAtrybutow_ = 0;
  int32_t liczbaK_ = 1;
  std::size_t ile_ = 0;
  std::size_t najwiecejRemisow_ = 0;
  std::map<double, std::map<TMiejsce, TOcenionaKombinacja>, std::greater<double>> grupy_;
  std::size_t liczba_ = 0;
  bool pelna_ = true;
  std::vector<TOtwarta> otwarte_;  // per worker
  std::vector<std::optional<TOcenionaKombinacja>> wedlugLiczby_;
  int64_t ocenione_ = 0;
};
