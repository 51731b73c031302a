#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}

// What every program of the project does with its command line: -h/--help in a layout that help2man
// turns into a man page (usage line, description, arguments, options, closing notes), --version as
// "NAME VERSION", and a usage error told in one line on standard error with exit status 2. Options
// take their value as "--name value" or "--name=value", each at most once unless said otherwise. Values are texts:
// numbers are read with the project's own helpers. CLI11 does the reading; only this file's source sees it, which keeps
// its heavy header out of every other compilation.
namespace cmdline {

inline constexpr int ExitUsage = 2;

// A check of an option's value; a refused value is told as "--name: bad value 'V' (expected WHAT)".
struct Check {
  std::string expected;
  std::function<bool(std::string_view)> accepts;
};
// One of the words, told as "expected a, b or c".
Check OneOf(std::vector<std::string_view> words);

class Program {
 public:
  // The description follows the usage line in the help, the notes end it.
  Program(const std::string& name, const std::string& description, const std::string& notes = "");
  ~Program();

  // The arguments in their order: a required one and an optional one.
  void Argument(const std::string& name, std::string& value, const std::string& help);
  void Argument(const std::string& name, std::optional<std::string>& value, const std::string& help);
  // --name VALUE_NAME.
  void Option(const std::string& name, const std::string& valueName, std::optional<std::string>& value,
              const std::string& help, std::optional<Check> check = std::nullopt);
  // --name VALUE_NAME, as often as wanted: every value in order.
  void Options(const std::string& name, const std::string& valueName, std::vector<std::string>& values,
               const std::string& help);
  // --name alone.
  void Flag(const std::string& name, bool& value, const std::string& help);

  // Reads the arguments after the program's name. Nothing when the program goes on; otherwise the
  // status it ends with at once: 0 after printing the help or the version, ExitUsage after a usage
  // error. Without print the same status, with nothing printed.
  std::optional<int> Parse(int argc, const char* const* argv, bool print = true);

 private:
  std::unique_ptr<CLI::App> app_;
};

// A usage error found after the parsing, told the same way; returns ExitUsage.
int UsageError(std::string_view program, std::string_view text);

}  // namespace cmdline
