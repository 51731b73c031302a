/*
 * Builds the refusals of the import as values and throws none of them: the caller throws at once
 * or, like the CSV reader, keeps the value until libcsv has returned. The refusals of too many
 * rows, too many columns and too long a line go through BladLinii, those of unusual files through
 * BladPliku, so their prefixes stay alike.
 */
#include "BladImportu.h"

#include <sys/stat.h>

#include <cerrno>

#include "OpisBledu.h"
#include "TTabela.h"

BladImportu BladPliku(const std::string& plik, const std::string& tekst) { return BladImportu(plik + ": " + tekst); }

// The last return takes whatever is no folder, FIFO or socket, a regular file too, so the caller
// rules that out first.
BladImportu BladNiezwyklegoPliku(const std::string& plik, unsigned int rodzaj) {
  if (S_ISDIR(rodzaj)) return BladPliku(plik, OpisBledu(EISDIR));
  if (S_ISFIFO(rodzaj)) return BladPliku(plik, "potok nazwany (FIFO), nie zwykły plik");
  if (S_ISSOCK(rodzaj)) return BladPliku(plik, "gniazdo, nie zwykły plik");
  return BladPliku(plik, "urządzenie, nie zwykły plik");
}

BladImportu BladLinii(const std::string& plik, TNumerLinii linia, const std::string& tekst) {
  return BladImportu(plik + ", linia " + std::to_string(linia) + ": " + tekst);
}

BladImportu BladZnaku(const std::string& plik, TNumerLinii linia, int znak, const std::string& tekst) {
  return BladImportu(plik + ", linia " + std::to_string(linia) + ", znak " + std::to_string(znak) + ": " + tekst);
}

BladImportu BladPola(const std::string& plik, TNumerLinii linia, int kolumna, const std::string& nazwa,
                     const std::string& tekst) {
  return BladImportu(plik + ", linia " + std::to_string(linia) + ", kolumna " + std::to_string(kolumna) + " (" + nazwa +
                     "): " + tekst);
}

// `linia` is the first row past the limit: with wierszePliku at 150, the readers pass on 150 rows
// and name the line of the 151st.
BladImportu BladNadmiaruWierszy(const std::string& plik, TNumerLinii linia, const TGraniceImportu& granice) {
  return BladLinii(plik, linia,
                   "więcej niż " + std::to_string(granice.wierszePliku) + " wierszy danych; część treningowa mieści " +
                       std::to_string(granice.pojemnosc.treningowe) + " obiektów, a testowa " +
                       std::to_string(granice.pojemnosc.testowe));
}

BladImportu BladNadmiaruKolumn(const std::string& plik, TNumerLinii linia, const TGraniceImportu& granice) {
  // The column named is the first one refused: a limit of 10 gives "to 11. kolumna".
  return BladLinii(plik, linia,
                   "to " + std::to_string(granice.kolumnyPliku + 1) + ". kolumna, a import przyjmuje najwyżej " +
                       std::to_string(granice.kolumnyPliku) + " kolumn (" + std::to_string(granice.pojemnosc.atrybuty) +
                       " atrybutów, kolumnę klas i kolumny pominięte)");
}

// `bajtyLinii` is the limit that was passed, not the measured length of the line.
BladImportu BladDlugosciLinii(const std::string& plik, TNumerLinii linia, std::size_t bajtyLinii) {
  return BladLinii(plik, linia,
                   "linia ma ponad " + std::to_string(bajtyLinii) + " bajtów, a import przyjmuje najwyżej tyle");
}

std::string WCudzyslowie(const std::string& tekst) { return "„" + tekst + "”"; }
