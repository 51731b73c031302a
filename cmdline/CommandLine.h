#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What every program of the project does with its command line: -h/--help in a layout that help2man
// turns into a man page (usage line, description, arguments, options, closing notes), --version as
// "NAME VERSION", and a usage error told in one line on standard error with exit status 2. Options
// take their value as "--name value" or "--name=value".
namespace cmdline {

inline constexpr int ExitUsage = 2;

// A program's command line. The description follows the usage line in the help, the notes end it.
class Program : public CLI::App {
 public:
  Program(std::string name, std::string description, std::string notes = "");
};

// Reads the arguments after the program's name. Nothing when the program goes on; otherwise the
// status it ends with at once: 0 after printing the help or the version, ExitUsage after a usage
// error.
std::optional<int> Parse(Program& program, int argc, const char* const* argv);

// A usage error found after the parsing, told the same way; returns ExitUsage.
int UsageError(std::string_view program, std::string_view text);

// Checks of an option's value. A refused value is told as "--name: bad value 'V' (expected WHAT)".
CLI::Validator Expect(std::string what, std::function<bool(std::string_view)> accepts);
// One of the words, told as "expected a, b or c".
CLI::Validator OneOf(const std::vector<std::string_view>& words);

}  // namespace cmdline
