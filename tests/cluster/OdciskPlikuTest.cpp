// A data file's fingerprint, and the error of one that cannot be read: the file and the system's reason,
// with no program's name (the program adds it).
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "KatalogTestowy.h"
#include "OdciskPliku.h"

namespace {

TEST(OdciskPliku, GivesTheSizeAndCrcOfTheBytes) {
  const KatalogTestowy katalog;
  // CRC-32 of "123456789", the check value of the polynomial.
  EXPECT_EQ(OdciskPliku(katalog.Zapisz("a.tab", "123456789")).Tekst(), "9 bytes, CRC-32 cbf43926");
}

TEST(OdciskPliku, AFileThatCannotBeReadIsAnErrorNamingItAndWhy) {
  const KatalogTestowy katalog;
  const std::string brak = katalog.Sciezka("brak.tab");
  try {
    OdciskPliku(brak);
    FAIL() << "no error";
  } catch (const std::runtime_error& blad) {
    EXPECT_EQ(std::string(blad.what()), "cannot read " + brak + ": " + std::strerror(ENOENT));
  }
}

}  // namespace
