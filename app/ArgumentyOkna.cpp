/*
 * Registers the two optional file names with the command-line parser and later copies those that
 * were given into the window's path edits. TArgumentyOkna carries them between the two steps,
 * which lets parsing finish before a TForm1 is built.
 */
#include "ArgumentyOkna.h"

#include "CommandLine.h"
#include "TForm1.h"

namespace {

const char* const Opis =
    "Opens the KNN workbench: a window that loads a training and a test tab file and runs a\n"
    "per-class k-nearest-neighbour classifier on them, once, over every K or over every subset of\n"
    "attributes. TRAIN and TEST, when given, name the files of \"Dane treningowe\" and \"Dane testowe\"\n"
    "in place of tst.tab and trn.tab in the current folder; \"Analizuj pliki\" loads them.";

}  // namespace

std::optional<int> CzytajArgumentyOkna(int argc, const char* const* argv, TArgumentyOkna& argumenty) {
  cmdline::Program program(NazwaProgramuOkna, Opis);
  program.Argument("TRAIN", argumenty.treningowy, "the training file (default: tst.tab)");
  program.Argument("TEST", argumenty.testowy, "the test file (default: trn.tab)");
  return program.Parse(argc, argv);
}

void NazwijPliki(TForm1& okno, const TArgumentyOkna& argumenty) {
  // An argument that was not given is an empty optional, and its edit keeps the text it already
  // has.
  if (argumenty.treningowy) okno.UstawTekst(Kontrolka::eBazaWiedzy, *argumenty.treningowy);
  if (argumenty.testowy) okno.UstawTekst(Kontrolka::eBazaTestowa, *argumenty.testowy);
}
