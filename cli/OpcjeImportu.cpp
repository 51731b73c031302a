/*
 * Reads the command line of the import into a TWynikOpcjiImportu. Options that need no conversion
 * are bound straight to the settings; the share, the seed, the scaling and the folder are first
 * held as text and converted once parsing has succeeded. When koniec is set the caller has to end
 * with that code, and the settings may be only partly filled.
 */
#include "OpcjeImportu.h"

#include "CommandLine.h"

namespace {

constexpr const char* NazwaProgramu = "knn-import";

constexpr const char* Opis =
    "Reads a data file with a header line and named classes, CSV (comma or semicolon), TSV or ARFF, and\n"
    "writes the tab files that the KNN window and knn-batch load: DIR/tst.tab, the training part, and\n"
    "DIR/trn.tab, the test part (the names the window opens at start), with DIR/klasy.txt, the class\n"
    "name of every label, and DIR/skalowanie.txt, the scaling of every attribute. Then it prints the\n"
    "labels with their classes and the five statistics the window shows for the files.\n"
    "\n"
    "Classes are numbered 1, 2, ... in the order of their first object in the training part. Unless a\n"
    "test file is given, a share of every class goes to the test part, chosen in a random order that\n"
    "the seed fixes: the same command always writes the same files. Each file is written whole or not\n"
    "at all, and refused data leave everything as it was.";

constexpr const char* Uwagi =
    "Exit status:\n"
    "  0  done\n"
    "  1  data refused, or a file that cannot be read or written (the message names the file, the line\n"
    "     and the column)\n"
    "  2  a usage error\n"
    "\n"
    "Examples:\n"
    "  $ knn-import iris.csv --out iris-data\n"
    "  $ knn-import wine.csv --split 0.25 --seed 7 --scale zscore --out wine-data";

// A value that the given reader takes.
template <typename Czytnik>
cmdline::Check Czytelna(std::string oczekiwane, Czytnik czytnik) {
  // The reader is captured by value, so the check can outlive this call. It only asks whether the
  // text can be read and drops the value, which is read again after parsing.
  return {std::move(oczekiwane), [czytnik](std::string_view tekst) { return czytnik(tekst).has_value(); }};
}

}  // namespace

TWynikOpcjiImportu CzytajOpcjeImportu(int argc, const char* const* argv) {
  TWynikOpcjiImportu wynik;
  TUstawieniaImportu& u = wynik.ustawienia;
  // Optional, so that an option left out can be told from one given with its default value, and
  // the defaults already in the settings stay untouched.
  std::optional<std::string> udzial, ziarno, skala, folder;

  cmdline::Program program(NazwaProgramu, Opis, Uwagi);
  program.Argument("INPUT", u.wejscie, "the data file");
  program.Option("--test", "INPUT2", u.testowy,
                 "the test part from this file, of the same columns, instead of a share of INPUT");
  // The check uses the same reader as the conversion below. If the two differed, a text could pass
  // here and leave an empty optional to be dereferenced there.
  program.Option("--split", "FRACTION", udzial,
                 "the share of every class that goes to the test part: a fraction such as 0.25\n"
                 "or a ratio such as 1/4 (default: 1/3)",
                 Czytelna("a share between 0 and 1 such as 0.25 or 1/4", CzytajUdzial));
  program.Option("--seed", "N", ziarno, "the seed of the split's random order, 0 to 4294967295 (default: 1)",
                 Czytelna("a whole number from 0 to 4294967295", CzytajZiarno));
  program.Option("--class", "NAME|NUMBER", u.kolumny.klasa,
                 "the class column, by its header name or its number from 1 (default: the last column)");
  program.Options("--drop", "NAME|NUMBER", u.kolumny.pominiete,
                  "leaves the column out (by name or number); may be given again");
  // These names and the ones SkalaZNazwy knows must be kept in step, as its result is dereferenced
  // without a test.
  program.Option("--scale", "METHOD", skala,
                 "none (default), minmax or zscore: worked out on the training part alone\n"
                 "and applied to both parts",
                 cmdline::OneOf({"none", "minmax", "zscore"}));
  program.Option("--out", "DIR", folder, "the folder to write into, made when missing (default: .)");
  program.Flag("--no-limits", u.bezGranic,
               "files for knn-batch --no-limits: up to 65536 attributes, 65536 classes and\n"
               "2147483632 objects in each part, lines up to 64 MiB (the window takes 100\n"
               "attributes, 20 classes, 1000 training and 999 test objects)");

  // The assignment is meant: a value from Parse means that the program ends here, before any text
  // is converted.
  if ((wynik.koniec = program.Parse(argc, argv))) return wynik;
  // Only a share given explicitly clashes with a test file; "--test b.csv" alone passes although a
  // default share exists.
  if (u.testowy && udzial) {
    wynik.koniec = cmdline::UsageError(NazwaProgramu, "--test and --split exclude each other");
    return wynik;
  }
  // No test for an empty result is needed, because Parse has already refused texts that these
  // readers cannot read.
  if (udzial) u.udzialTestowy = *CzytajUdzial(*udzial);
  if (ziarno) u.ziarno = *CzytajZiarno(*ziarno);
  if (skala) u.skala = *SkalaZNazwy(*skala);
  if (folder) wynik.folder = *folder;
  return wynik;
}
