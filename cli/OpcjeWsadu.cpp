/*
 * Turns the command line of the batch program into TOpcjeWsadu. Three functions register the
 * options, each with a check of its own text; Parse fills the plain fields directly and the rest
 * as text in TTekstyOpcji. Przeloz then converts those texts, and BrakujacaOpcja looks at how the
 * options combine, which no check of a single option can see. Small tables of names and values
 * serve both the checks and the conversion, so a name that is accepted also has a value. The
 * caller must look at koniec before it uses the options.
 */
#include "OpcjeWsadu.h"

#include <charconv>
#include <string_view>
#include <utility>
#include <vector>

#include "CommandLine.h"
#include "LiczbyTekstowe.h"

namespace {

const char* const Opis =
    "Loads the training file TRAIN and the test file TEST as \"Analizuj pliki\" does and prints the\n"
    "statistics. With --run it then runs that command of the window and prints, as they come, the\n"
    "lines of its log.";

const char* const Uwagi =
    "Ctrl+C acts as the Stop button of a sweep or subset search: the run ends after the evaluations\n"
    "in progress, prints its result lines and says on standard error how much of it was done. A second\n"
    "Ctrl+C (not the same one delivered twice) ends the program at once.\n"
    "\n"
    "Started by mpirun (or srun --mpi=pmix) with more than one rank, the subset searches are shared\n"
    "among the ranks, each with its --threads, and rank 0 prints the lines of the one-process run with\n"
    "as many threads as --workers. Every rank loads the files itself and must find the same bytes. A\n"
    "Ctrl+C to mpirun reaches the ranks a second later as SIGTERM, and rank 0 prints the result so far\n"
    "within that second.\n"
    "\n"
    "Exit status:\n"
    "  0    done\n"
    "  1    the files refused, an error during the run, or the results could not be written\n"
    "  2    a usage error\n"
    "  130  a sweep or subset search stopped by Ctrl+C, or by a rank given up, after its result lines\n"
    "\n"
    "Examples:\n"
    "  $ knn-batch tst.tab trn.tab --run sweep --no-log\n"
    "  $ knn-batch tst.tab trn.tab --run subsets --threads 4 --k 3\n"
    "  $ mpirun --hostfile hosts knn-batch tst.tab trn.tab --run subsets --checkpoint run.ckpt";

// The items of cbOdleglosci, spelled without diacritics.
const std::pair<std::string_view, int> Odleglosci[] = {{"kartezjanska", 0}, {"miejska", 1}};
// Thread counts by the positions of tbWatki.
const std::pair<std::string_view, int> Watki[] = {{"1", 0}, {"2", 1}, {"4", 2}, {"8", 3}, {"16", 4}};
// Klucze offers these words to the parser and Znajdz maps them to values, so a new format is
// accepted and converted through one more entry here.
const std::pair<std::string_view, TFormatWynikow> Formaty[] = {
    {"text", TFormatWynikow::Tekst},
    {"json", TFormatWynikow::Json},
    {"tsv", TFormatWynikow::Tsv},
};

// Gives the names of a table for cmdline::OneOf. The views point into the table's own text, so the
// table must live at least as long as they are used, as the constants here do.
template <typename T, std::size_t N>
std::vector<std::string_view> Klucze(const std::pair<std::string_view, T> (&slownik)[N]) {
  std::vector<std::string_view> klucze;
  for (const auto& para : slownik) klucze.push_back(para.first);
  return klucze;
}

// An empty result means either that the option was not given or that the name is not in the table.
// The two can be confused only if an option is registered without OneOf over the same table.
template <typename T, std::size_t N>
std::optional<T> Znajdz(const std::pair<std::string_view, T> (&slownik)[N], const std::optional<std::string>& nazwa) {
  if (nazwa)
    for (const auto& [klucz, wartosc] : slownik)
      if (klucz == *nazwa) return wartosc;
  return std::nullopt;
}

// An empty text passes, since it has no character outside the set. Checks that need at least one
// digit must ask for it separately.
bool TylkoZ(std::string_view tekst, std::string_view znaki) {
  return tekst.find_first_not_of(znaki) == std::string_view::npos;
}

// The options' texts as given, before they become the window's settings.
struct TTekstyOpcji {
  // Kept as optionals because BrakujacaOpcja has to know whether an option was given at all, not
  // just what value it ended up with.
  std::optional<std::string> odleglosc, watki, tryb, regula, format, najlepsze, wielkosc, robotnicy, postep, cisza,
      walidacja, ziarno;
};

// Shared by the options that take a count or a number of seconds, so they refuse the same texts.
const cmdline::Check CalkowitaOdJednego{"a whole number from 1", [](std::string_view v) {
                                          // The digit test comes first and keeps out signs and
                                          // spaces. A text that gives no number counts as 0 and is
                                          // refused together with "0" itself.
                                          return TylkoZ(v, "0123456789") && CzytajLiczbeCalkowita(v).value_or(0) > 0;
                                        }};

// What the window's controls take.
void OpcjeOkna(cmdline::Program& program, TOpcjeWsadu& o, TTekstyOpcji& t) {
  program.Argument("TRAIN", o.treningowy, "the training file");
  program.Argument("TEST", o.testowy, "the test file");
  // Only the characters are checked here. Whether there is one per attribute cannot be known until
  // the training file has been loaded.
  program.Option("--mask", "BITS", o.maska,
                 "the attributes taking part: one '0' or '1' per attribute (default: all '1')",
                 cmdline::Check{"'0' and '1', one per attribute", [](std::string_view v) { return TylkoZ(v, "01"); }});
  // What the K field's key filter lets a user type; an empty field reads as 5 there too.
  program.Option("--k", "K", o.k,
                 "the text of the K field, digits only (default: 5), turned into K as the\n"
                 "window does: 5 beyond 32 bits, then kept within 1 and the smallest class size",
                 cmdline::Check{"digits", [](std::string_view v) { return TylkoZ(v, "0123456789"); }});
  // The names offered come from the table that Przeloz searches, so an accepted name is found
  // there.
  program.Option("--distance", "NAME", t.odleglosc, "kartezjanska (default) or miejska",
                 cmdline::OneOf(Klucze(Odleglosci)));
  // The option takes the count, but what is kept is its position in the table: "8" is stored as 3.
  program.Option("--threads", "N", t.watki, "worker threads of the subset searches: 1, 2 (default), 4, 8 or 16",
                 cmdline::OneOf(Klucze(Watki)));
  program.Flag("--no-log", o.bezLogu, "as with \"Loguj\" unticked");
  program.Flag("--no-limits", o.bezGranic,
               "load data sets of any size: up to 2147483632 training and as many test\n"
               "objects, 65536 attributes and 65536 classes (the window takes 1000, 999, 100\n"
               "and 20), K up to the smallest class; memory in proportion to the data. A data\n"
               "set within the window's limits gives the same output. Refused files are told\n"
               "with the file, the line and the cause in words");
  // The modes come from NazwyTrybow, which also names them in the messages of BrakujacaOpcja.
  program.Option("--run", "MODE", t.tryb,
                 "then the command of that button: single (\"Przetwórz bazę testową\"), sweep\n"
                 "(\"Analiza po wszystkich sąsiadach\"), subsets (the upper \"Kombinacje\": every\n"
                 "attribute subset with K) or subsets-all-k (the lower \"Kombinacje\": every attribute\n"
                 "subset with every K)",
                 cmdline::OneOf(Klucze(NazwyTrybow)));
  program.Option("--rule", "NAME", t.regula,
                 "the decision rule of single and sweep: suma (default: per class the sum of the K\n"
                 "nearest distances, the smallest wins), glosowanie (a majority vote of the K nearest),\n"
                 "wazone (their vote weighted by 1/distance) or srednia (the nearest mean of each\n"
                 "class's K nearest); subsets and subsets-all-k decide by suma alone",
                 cmdline::OneOf(Klucze(NazwyRegul)));
  program.Flag("--compare", o.porownanie,
               "then every rule on the same test objects with the K of --k: each one's accuracy with\n"
               "its 95 % interval and balanced accuracy, and against suma the objects only one of\n"
               "the two gets right with McNemar's exact p-value; with --cv also on the run's folds,\n"
               "paired with suma fold by fold by the exact sign-flip test; after the run's lines in\n"
               "text, in \"compare\" in json (with every K's accuracy), as the table in tsv");
}

// How and where the results go, and the searches' chunks.
void OpcjeWynikow(cmdline::Program& program, TOpcjeWsadu& o, TTekstyOpcji& t) {
  program.Option("--format", "FORMAT", t.format,
                 "text (default): the lines of the log as the window writes them; json: one\n"
                 "document with the settings, the training set's statistics and the run's results;\n"
                 "tsv: the run's table, one row per test object, K or combination evaluated",
                 cmdline::OneOf(Klucze(Formaty)));
  program.Option("--output", "FILE", o.plikWynikow,
                 "the results into FILE, written whole or not at all (default: standard output)");
  program.Option("--top", "N", t.najlepsze,
                 "the N best masks of a subset search (their best K in the every-K search), and every\n"
                 "mask tied with the N-th: after the result lines in text, in \"top\" in json (10 there\n"
                 "when not given)",
                 cmdline::Check{"a whole number from 1", [](std::string_view v) {
                                  // Nine digits at most keep the value within 999999999, so the
                                  // conversion in Przeloz cannot overflow. Leading zeros are
                                  // allowed, zero itself is not: "007" passes as 7, "000" is
                                  // refused.
                                  return !v.empty() && v.size() <= 9 && TylkoZ(v, "0123456789") && v != "0" &&
                                         v.find_first_not_of('0') != std::string_view::npos;
                                }});
  program.Option("--checkpoint", "FILE", o.plikKontrolny,
                 "subsets and subsets-all-k: each finished chunk of the search is appended to FILE\n"
                 "and synced to disk; run again with the same FILE, data and options (--cv and --seed\n"
                 "too), the search skips the chunks done there and prints what they gave");
  // Registered without regard to --run; BrakujacaOpcja later refuses it unless the mode is one of
  // the two searches.
  program.Option("--chunk", "N", t.wielkosc,
                 "subsets and subsets-all-k with --checkpoint or more than one MPI rank: N\n"
                 "combinations of a worker per chunk (default: about half a minute of work, less where\n"
                 "that leaves a rank fewer than 8 chunks; a resume keeps the checkpoint's)",
                 CalkowitaOdJednego);
  // Uses the table of --threads, whose values are also the powers of two: "8" becomes 3, and 2 to
  // the 3rd is 8. An entry added to Watki must keep that relation, since the result is stored as a
  // number of bits.
  program.Option("--workers", "N", t.robotnicy,
                 "subsets and subsets-all-k: the search cut for N workers, 1, 2, 4, 8 or 16 (default:\n"
                 "--threads), which decides the result where masks tie; --threads is then only how many\n"
                 "chunks each process runs at once, and may differ between ranks and between a run and\n"
                 "its resume",
                 cmdline::OneOf(Klucze(Watki)));
  program.Option("--progress", "SECS", t.postep,
                 "where standard error is no terminal (a pipe, a job's log), a line of progress there\n"
                 "every SECS seconds while a command works (under mpirun every 10 when not given)",
                 CalkowitaOdJednego);
  program.Option("--rank-timeout", "SECS", t.cisza,
                 "under mpirun: a rank that sends nothing for SECS seconds (default: 60) is given up,\n"
                 "and the search ends with the result so far, marked incomplete",
                 CalkowitaOdJednego);
}

// Cross-validation and the figures beyond the accuracy.
void OpcjeWalidacji(cmdline::Program& program, TOpcjeWsadu& o, TTekstyOpcji& t) {
  program.Option("--cv", "N|loo", t.walidacja,
                 "cross-validation on the training file alone with --run: N stratified folds (from 2\n"
                 "to the smallest class's size) or loo (leave one out); the sweep and the searches then\n"
                 "choose by the cross-validated accuracy, and the choice is scored on the test file;\n"
                 "the searches go over mpirun's ranks and --checkpoint as without it",
                 cmdline::Check{"a number of folds from 2, or loo", [](std::string_view v) {
                                  // "1" is refused because one fold would leave nothing to train
                                  // on. The upper limit depends on the smallest class, so it
                                  // cannot be checked before the file is loaded.
                                  return v == "loo" || (!v.empty() && v.size() <= 9 && TylkoZ(v, "0123456789") &&
                                                        CzytajLiczbeCalkowita(v).value_or(0) >= 2);
                                }});
  program.Option("--seed", "S", t.ziarno, "the seed of the --cv folds (default: 1)",
                 cmdline::Check{"a whole number from 0 to 4294967295", [](std::string_view v) {
                                  uint32_t ziarno = 0;
                                  // Parsing into 32 bits enforces the upper limit: 4294967295
                                  // passes, while 4294967296 gives an out-of-range error. The end
                                  // pointer must reach the end of the text, so that a number
                                  // followed by something else is refused.
                                  const auto [koniec, blad] = std::from_chars(v.data(), v.data() + v.size(), ziarno);
                                  return !v.empty() && TylkoZ(v, "0123456789") && blad == std::errc() &&
                                         koniec == v.data() + v.size();
                                }});
  program.Option("--folds", "FILE", o.plikCzesci,
                 "with --cv: each training object's fold into FILE (object, class, fold; tab-separated)");
  program.Flag("--metrics", o.miary,
               "per class precision, recall, F1 and support, their averages, the balanced accuracy and\n"
               "Cohen's kappa of every single evaluation: after the result lines in text, in \"metrics\"\n"
               "in json");
}

// Converts the held texts into the final options. CzytajOpcje calls it before it looks at koniec,
// so it must not count on Parse having succeeded: a failed conversion has to end in an empty
// option or a default, not in a dereferenced empty value.
void Przeloz(const TTekstyOpcji& t, TOpcjeWsadu& o) {
  // 0 stands for leave one out. It cannot be mistaken for a number of folds, as the check of --cv
  // accepts only numbers from 2: "loo" gives 0, "5" gives 5.
  if (t.walidacja) o.walidacja = *t.walidacja == "loo" ? 0 : CzytajLiczbeCalkowita(*t.walidacja).value_or(0);
  // from_chars leaves its target unchanged when it fails, so the default seed survives a text that
  // cannot be read.
  if (t.ziarno) std::from_chars(t.ziarno->data(), t.ziarno->data() + t.ziarno->size(), o.ziarno);
  if (t.wielkosc) o.wielkoscPorcji = CzytajLiczbeCalkowita(*t.wielkosc);
  if (t.postep) o.okresPostepu = CzytajLiczbeCalkowita(*t.postep);
  if (t.cisza) o.limitCiszy = CzytajLiczbeCalkowita(*t.cisza);
  o.indeksOdleglosci = Znajdz(Odleglosci, t.odleglosc);
  o.pozycjaWatkow = Znajdz(Watki, t.watki);
  // Stays empty when --workers is not given, which leaves the default of following --threads to
  // the code that uses it.
  o.bityPodzialu = Znajdz(Watki, t.robotnicy);
  o.tryb = Znajdz(NazwyTrybow, t.tryb);
  o.regula = Znajdz(NazwyRegul, t.regula);
  // The one name that gets its default here; the distance, the threads, the mode and the rule stay
  // empty when not given.
  o.format = Znajdz(Formaty, t.format).value_or(TFormatWynikow::Tekst);
  if (t.najlepsze) {
    // from_chars needs a plain integer to write to. The option itself is set only when --top was
    // given, so that json can still apply its own default.
    std::size_t ile = 0;
    std::from_chars(t.najlepsze->data(), t.najlepsze->data() + t.najlepsze->size(), ile);
    o.najlepsze = ile;
  }
}

// Options that need another: what is missing, if anything.
std::optional<std::string> BrakujacaOpcja(const TTekstyOpcji& t, const TOpcjeWsadu& o) {
  // The tests run in order and the first that fails gives the message, so one problem is reported
  // at a time. This one and the next together make tsv take exactly one of --run and --compare.
  if (o.format == TFormatWynikow::Tsv && !o.tryb && !o.porownanie)
    return "--format tsv needs --run: the table is the run's";
  if (o.format == TFormatWynikow::Tsv && o.tryb && o.porownanie)
    return "--format tsv writes one table: give --run or --compare, not both";
  // --compare alone passes, because the mode is looked at only when there is one.
  if (o.porownanie && o.tryb && JestPrzeszukaniem(*o.tryb))
    return "--compare goes with --run single or sweep, or alone";
  // Has to stay ahead of the next test, which dereferences o.tryb as soon as a rule is given.
  if (o.regula && !o.tryb) return "--rule needs --run single or sweep";
  // The searches' fast paths are the sum's own: another rule there would be neither exact nor fast.
  if (o.regula && *o.regula != TRegula::Suma && JestPrzeszukaniem(*o.tryb))
    return "--rule " + std::string(NazwaReguly(*o.regula)) + " works with --run single or sweep; " +
           std::string(NazwaTrybu(*o.tryb)) + " decides by suma alone";
  // Checked before --seed, --folds and --metrics, which treat a given --cv as enough and do not
  // ask for --run themselves.
  if (o.walidacja && !o.tryb) return std::string("--cv needs --run: it cross-validates the run's choice");
  // An explicit "--rule suma" passes with --cv, since it asks for what the folds use anyway.
  if (o.walidacja && o.regula && *o.regula != TRegula::Suma)
    return "--rule " + std::string(NazwaReguly(*o.regula)) + " does not take --cv: the folds are classified by suma";
  // With both options given and no --cv, the message names --seed only.
  if ((t.ziarno || o.plikCzesci) && !o.walidacja) return std::string(t.ziarno ? "--seed" : "--folds") + " needs --cv";
  // An empty mode also differs from Pojedynczy, so --metrics without --run is refused too. With
  // --cv any mode is accepted.
  if (o.miary && !o.walidacja && o.tryb != TTrybPrzebiegu::Pojedynczy)
    return std::string("--metrics needs --run single, or --cv: the figures are a single evaluation's");
  // The chunk and the workers are tested by their texts, that is by whether they were given. When
  // several of the three are present the message names the first in the order checkpoint, chunk,
  // workers.
  if ((o.plikKontrolny || t.wielkosc || t.robotnicy) && !(o.tryb && JestPrzeszukaniem(*o.tryb)))
    return std::string(o.plikKontrolny ? "--checkpoint"
                       : t.wielkosc    ? "--chunk"
                                       : "--workers") +
           " needs --run subsets or subsets-all-k";
  return std::nullopt;
}

}  // namespace

// Registers the options, parses, converts and then checks the combinations, in that order. With
// wypisz false a wrong combination gives the same exit code but no message.
TWynikOpcji CzytajOpcje(int argc, const char* const* argv, bool wypisz) {
  TWynikOpcji wynik;
  TTekstyOpcji teksty;
  cmdline::Program program(NazwaProgramu, Opis, Uwagi);
  // The program fills wynik.opcje and teksty through what is registered here, so both are declared
  // before it and must stay in place until Parse has returned.
  OpcjeOkna(program, wynik.opcje, teksty);
  OpcjeWynikow(program, wynik.opcje, teksty);
  OpcjeWalidacji(program, wynik.opcje, teksty);
  wynik.koniec = program.Parse(argc, argv, wypisz);
  // BrakujacaOpcja reads the converted options, so this has to come before it.
  Przeloz(teksty, wynik.opcje);
  // After --help or a usage error the combinations are not examined, which keeps a second message
  // from following the first.
  if (wynik.koniec) return wynik;
  if (const std::optional<std::string> brak = BrakujacaOpcja(teksty, wynik.opcje))
    wynik.koniec = wypisz ? cmdline::UsageError(NazwaProgramu, *brak) : cmdline::ExitUsage;
  return wynik;
}

// The way back from an index to the name that --distance takes: 1 gives "miejska". An index
// outside the table gives the first name, the default distance, and not an empty text. The view
// points to a constant, so the caller may keep it.
std::string_view NazwaOdleglosci(int indeks) {
  for (const auto& [nazwa, i] : Odleglosci)
    if (i == indeks) return nazwa;
  return Odleglosci[0].first;
}
