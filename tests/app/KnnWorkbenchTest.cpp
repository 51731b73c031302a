#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProcesTestowy.h"

namespace {

using testing::StartsWith;

// The window's program as a desktop or help2man starts it, here with no display to open: whatever it
// answers from its command line it answers before it needs one (a window would end it with an error).
TWynikProcesu Okno(const std::vector<std::string>& argumenty) {
  TUruchomienie u;
  u.argumenty = {KNN_WORKBENCH};
  u.argumenty.insert(u.argumenty.end(), argumenty.begin(), argumenty.end());
  u.zmienne = {"QT_QPA_PLATFORM=xcb", "DISPLAY=", "WAYLAND_DISPLAY="};
  u.limit = std::chrono::seconds(20);
  return Uruchom(u);
}

TEST(KnnWorkbench, VersionAndHelpNeedNoDisplay) {
  const TWynikProcesu wersja = Okno({"--version"});
  EXPECT_EQ(wersja.kod, 0);
  EXPECT_EQ(wersja.wyjscie, "knn-workbench " KNN_WERSJA "\n");
  EXPECT_EQ(wersja.bledy, "");

  const TWynikProcesu pomoc = Okno({"--help"});
  EXPECT_EQ(pomoc.kod, 0);
  EXPECT_EQ(pomoc.bledy, "");
  const std::vector<std::string> linie = Linie(pomoc.wyjscie);
  ASSERT_FALSE(linie.empty());
  EXPECT_EQ(linie[0], "Usage: knn-workbench [OPTIONS] [TRAIN] [TEST]");
  for (const char* pozycja : {"  TRAIN ", "  TEST ", "  -h, --help ", "  --version "})
    EXPECT_THAT(linie, testing::Contains(StartsWith(pozycja)));
  EXPECT_EQ(Okno({"-h"}).wyjscie, pomoc.wyjscie);
}

TEST(KnnWorkbench, UsageErrorsAreOneLineWithExitTwoAndNoWindow) {
  const std::pair<std::vector<std::string>, std::string> przypadki[] = {
      {{"a.tab", "b.tab", "c.tab"}, "The following argument was not expected: c.tab"},
      {{"--bogus"}, "The following argument was not expected: --bogus"},
      // Qt's own options are not among them: the environment sets what they would.
      {{"-platform", "offscreen"}, "The following argument was not expected: -platform"},
  };
  for (const auto& [argumenty, blad] : przypadki) {
    SCOPED_TRACE(blad);
    const TWynikProcesu wynik = Okno(argumenty);
    EXPECT_EQ(wynik.kod, 2);
    EXPECT_EQ(wynik.wyjscie, "");
    EXPECT_EQ(wynik.bledy, "knn-workbench: " + blad + " (see knn-workbench --help)\n");
  }
}

}  // namespace
