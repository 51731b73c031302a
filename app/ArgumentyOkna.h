#pragma once

#include <optional>
#include <string>

class TForm1;

inline constexpr const char* NazwaProgramuOkna = "knn-workbench";

// The window's command line: the training and the test file to name in place of tst.tab and trn.tab.
struct TArgumentyOkna {
  std::optional<std::string> treningowy;
  std::optional<std::string> testowy;
};

// Reads the command line before there is any window, so that the help and the version need no
// display. The exit status when the program ends at once (help, version, usage error).
std::optional<int> CzytajArgumentyOkna(int argc, const char* const* argv, TArgumentyOkna& argumenty);

// Puts the named files into the path edits, whose change runs the load button's rule.
void NazwijPliki(TForm1& okno, const TArgumentyOkna& argumenty);
