/*
 * Checks how settings are read from the window: K from the text of eK, limited to 1..Najmniejsza,
 * and the attribute mask from the check marks.
 */
#include <memory>

#include <gtest/gtest.h>

#include "FrontEndNagrywajacy.h"
#include "TLogikaOkna.h"

namespace {

TEST(OdczytajK, FallsBackToFiveThenClampsAndWritesBack) {
  // The fallback comes before the limit: "abc" gives 5, which najmniejsza = 3 then cuts to 3. A
  // trailing blank or a number beyond int32_t also falls back, while "$A" reads as hexadecimal 10.
  const struct {
    const char* tekst;
    int32_t najmniejsza;
    int32_t K;
  } przypadki[] = {
      {"", 10, 5}, {"0", 10, 1},  {"007", 10, 7}, {"99999999999", 10, 5}, {"-3", 10, 1},
      {"5", 3, 3}, {"abc", 3, 3}, {"7 ", 10, 5},  {"$A", 20, 10},         {"2147483647", 1000, 1000},
  };
  for (const auto& p : przypadki) {
    FrontEndNagrywajacy okno;
    auto logika = std::make_unique<TLogikaOkna>(okno);
    logika->Dane.Najmniejsza = p.najmniejsza;
    okno.UstawTekst(Kontrolka::eK, p.tekst);
    EXPECT_EQ(logika->OdczytajK(), p.K) << '"' << p.tekst << '"';
    EXPECT_EQ(okno.Tekst(Kontrolka::eK), std::to_string(p.K));
  }
}

TEST(MaskaZListy, SpellsTheCheckMarksInItemOrder) {
  FrontEndNagrywajacy okno;
  auto logika = std::make_unique<TLogikaOkna>(okno);
  EXPECT_EQ(logika->MaskaZListy(), "");
  for (int i = 0; i < 4; ++i) okno.DodajAtrybut("Atrybut " + std::to_string(i + 1));
  okno.UstawZaznaczenieAtrybutu(0, true);
  okno.UstawZaznaczenieAtrybutu(3, true);
  EXPECT_EQ(logika->MaskaZListy(), "1001");
}

}  // namespace
