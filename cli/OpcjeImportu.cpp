#include "OpcjeImportu.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <vector>

#include "Wersja.h"

namespace {

// The help as help2man reads it: the usage line first, then what the program does, then the options as
// "-h, --help  text".
class TFormatPomocy : public CLI::Formatter {
 public:
  std::string make_help(const CLI::App* program, std::string nazwa, CLI::AppFormatMode tryb) const override {
    return make_usage(program, nazwa) + "\n" + program->get_description() + make_groups(program, tryb) + "\n" +
           make_footer(program);
  }
  std::string make_option_name(const CLI::Option* opcja, bool pozycyjna) const override {
    const std::string nazwy = Formatter::make_option_name(opcja, pozycyjna);
    std::string nazwa;
    for (const char c : nazwy) {
      nazwa += c;
      if (c == ',') nazwa += ' ';
    }
    return nazwa;
  }
};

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
    "at all, and refused data leave everything as it was.\n";

constexpr const char* Zakonczenie =
    "Exit status: 0 done, 1 data refused or a file that cannot be read or written (the message names\n"
    "the file, the line and the column), 2 usage error.";

}  // namespace

TWynikOpcjiImportu CzytajOpcjeImportu(int argc, const char* const* argv) {
  TWynikOpcjiImportu wynik;
  TUstawieniaImportu& u = wynik.ustawienia;
  CLI::App program(Opis, "knn-import");
  program.formatter(std::make_shared<TFormatPomocy>());
  program.footer(Zakonczenie);
  program.set_help_flag("-h,--help", "print this text and exit");
  program.set_version_flag("--version", std::string("knn-import ") + WersjaProgramu, "print the version and exit");

  std::string test, udzial, ziarno, klasa, skala;
  program.add_option("INPUT", u.wejscie, "the data file")->required()->option_text(" ");
  auto* opcjaTestu =
      program
          .add_option("--test", test, "the test part from this file, of the same columns, instead of a share of INPUT")
          ->option_text("INPUT2");
  program
      .add_option("--split", udzial,
                  "the share of every class that goes to the test part: a fraction such as 0.25\n"
                  "or a ratio such as 1/4 (default: 1/3)")
      ->option_text("FRACTION")
      ->excludes(opcjaTestu);
  program.add_option("--seed", ziarno, "the seed of the split's random order, 0 to 4294967295 (default: 1)")
      ->option_text("N");
  program
      .add_option("--class", klasa,
                  "the class column, by its header name or its number from 1\n"
                  "(default: the last column)")
      ->option_text("NAME|NUMBER");
  program.add_option("--drop", u.kolumny.pominiete, "leaves the column out (by name or number); may be given again")
      ->option_text("NAME|NUMBER")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  program
      .add_option("--scale", skala,
                  "none (default), minmax or zscore: worked out on the training part alone\n"
                  "and applied to both parts")
      ->option_text("METHOD");
  program.add_option("--out", wynik.folder, "the folder to write into, made when missing (default: .)")
      ->option_text("DIR");

  try {
    program.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    wynik.tekst = program.help();
    return wynik;
  } catch (const CLI::CallForVersion&) {
    wynik.tekst = std::string("knn-import ") + WersjaProgramu + "\n";
    return wynik;
  } catch (const CLI::ParseError& blad) {
    wynik.blad = blad.what();
    return wynik;
  }

  const auto zla = [&](const char* opcja, const std::string& wartosc, const char* oczekiwane) {
    wynik.blad = "bad value '" + wartosc + "' for " + opcja + " (expected " + oczekiwane + ")";
  };
  if (program.count("--test")) u.testowy = test;
  if (program.count("--split")) {
    const auto wartosc = CzytajUdzial(udzial);
    if (!wartosc)
      zla("--split", udzial, "a share between 0 and 1 such as 0.25 or 1/4");
    else
      u.udzialTestowy = *wartosc;
  }
  if (program.count("--seed")) {
    const auto wartosc = CzytajZiarno(ziarno);
    if (!wartosc)
      zla("--seed", ziarno, "a whole number from 0 to 4294967295");
    else
      u.ziarno = *wartosc;
  }
  if (program.count("--class")) u.kolumny.klasa = klasa;
  if (program.count("--scale")) {
    const auto wartosc = SkalaZNazwy(skala);
    if (!wartosc)
      zla("--scale", skala, "none, minmax or zscore");
    else
      u.skala = *wartosc;
  }
  return wynik;
}
