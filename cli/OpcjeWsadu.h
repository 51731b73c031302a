#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "RegulyDecyzji.h"
#include "TrybyPrzebiegu.h"

// How the results are written: the window's log lines, one JSON document, or a table of tab-separated
// values.
enum class TFormatWynikow { Tekst, Json, Tsv };

// What the command line sets in the window. Nothing set means the window's own start state.
struct TOpcjeWsadu {
  std::string treningowy;
  std::string testowy;
  std::optional<std::string> maska;  // '0'/'1' per attribute; its length is checked after the load
  std::optional<std::string> k;      // the text of eK
  std::optional<int> indeksOdleglosci;
  std::optional<int> pozycjaWatkow;
  bool bezLogu = false;
  std::optional<TTrybPrzebiegu> tryb;
  std::optional<TRegula> regula;  // the single run's and the sweep's rule; the sum when not given
  bool porownanie = false;        // --compare: every rule on the same objects, after the run if any
  // Not the window's: how and where the results go.
  TFormatWynikow format = TFormatWynikow::Tekst;
  std::optional<std::string> plikWynikow;  // standard output when not given
  std::optional<std::size_t> najlepsze;    // --top: the best masks of a search to list
  // The subset searches cut into chunks: the checkpoint file and the combinations per chunk.
  std::optional<std::string> plikKontrolny;
  std::optional<int64_t> wielkoscPorcji;
  std::optional<int> bityPodzialu;  // --workers: the cut's workers, as a position of the thread setting
  // Progress lines where standard error is no terminal, every this many seconds (under mpirun 10 when
  // not given), and the seconds of silence after which rank 0 gives a rank up.
  std::optional<int64_t> okresPostepu;
  std::optional<int64_t> limitCiszy;
  // Cross-validation on the training file: the number of folds, or 0 for leave-one-out; the seed of
  // the folds, the file of each object's fold, and the figures of the confusion matrix.
  std::optional<int32_t> walidacja;
  uint32_t ziarno = 1;
  std::optional<std::string> plikCzesci;
  bool miary = false;
};

inline constexpr const char* NazwaProgramu = "knn-batch";

struct TWynikOpcji {
  TOpcjeWsadu opcje;
  std::optional<int> koniec;  // the exit status when the program ends at once (help, version, usage error)
};

// Reads the command line, prints the help, the version or a usage error, as it asks (with wypisz; the
// status alone without).
TWynikOpcji CzytajOpcje(int argc, const char* const* argv, bool wypisz = true);

// The name --distance takes for an item of cbOdleglosci.
std::string_view NazwaOdleglosci(int indeks);
