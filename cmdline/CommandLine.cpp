/*
 * Wraps a CLI11 parser and turns each way a parse can end, success, help, version or error, into a
 * return value. A program first declares its arguments and options, each bound to a variable of
 * the caller, and then calls Parse, which fills them. Layout replaces the library's help
 * formatter, and a Check becomes one of its validators. Errors from the parser and those a program
 * finds later both go through UsageError, so they read alike.
 */
#include "CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <sstream>
#include <utility>

#include "Wersja.h"

namespace cmdline {

namespace {

// Usage line, description, arguments, options, notes; names as "-h, --help", each followed by its
// value's name only, and the explanations in one column just right of the longest of them.
class Layout : public CLI::Formatter {
 public:
  Layout() { label("Positionals", "Arguments"); }

  // Measures every option before any is laid out, since make_option pads to width_. If the longest
  // is "-h, --help", 10 characters, width_ becomes 14 and the explanations start at that column.
  std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override {
    width_ = 0;
    for (const CLI::Option* option : app->get_options())
      width_ =
          std::max(width_, make_option_name(option, option->get_positional()).size() + make_option_opts(option).size());
    width_ += 4;  // two spaces before the name, two after the longest
    const std::string notes = make_footer(app);
    return make_usage(app, std::move(name)) + "\n" + make_description(app) + make_positionals(app) +
           make_groups(app, mode) + (notes.empty() ? "" : "\n" + notes);
  }

  std::string make_option(const CLI::Option* option, bool positional) const override {
    std::ostringstream out;
    CLI::detail::format_help(out, make_option_name(option, positional) + make_option_opts(option),
                             make_option_desc(option), width_);
    return out.str();
  }

  std::string make_option_name(const CLI::Option* option, bool positional) const override {
    if (positional) return option->get_name(true, false);
    std::string names;
    for (const std::string& s : option->get_snames()) names += (names.empty() ? "-" : ", -") + s;
    for (const std::string& l : option->get_lnames()) names += (names.empty() ? "--" : ", --") + l;
    return names;
  }

  // A flag has type size 0 and takes no value, so its names stand alone, as an argument's name
  // does.
  std::string make_option_opts(const CLI::Option* option) const override {
    if (option->get_positional() || option->get_type_size() == 0) return "";
    return " " + option->get_type_name();
  }

 private:
  // Mutable because the formatter's methods are const; make_help sets it and make_option reads it.
  mutable std::size_t width_ = 0;
};

void PrintLine(std::FILE* stream, const std::string& text) {
  const std::string line = text + "\n";
  std::fputs(line.c_str(), stream);
  std::fflush(stream);
}

}  // namespace

Check OneOf(std::vector<std::string_view> words) {
  // One word stands alone and two read "a or b"; from three on, commas part all but the last.
  std::string expected;
  for (std::size_t i = 0; i < words.size(); ++i)
    expected.append(i == 0 ? "" : i + 1 == words.size() ? " or " : ", ").append(words[i]);
  // The function keeps views, not copies of the text, so the words' characters must outlive the
  // Check; string literals do.
  return {expected, [words = std::move(words)](std::string_view value) {
            return std::find(words.begin(), words.end(), value) != words.end();
          }};
}

Program::Program(const std::string& name, const std::string& description, const std::string& notes)
    : app_(std::make_unique<CLI::App>(description, name)) {
  app_->formatter(std::make_shared<Layout>());
  app_->set_help_flag("-h,--help", "print this text and exit");
  app_->set_version_flag("--version", name + " " + WersjaProgramu, "print the version and exit");
  app_->footer(notes);
}

// Defined here, where CLI::App is complete: the header only declares it, and unique_ptr needs the
// full type to delete it.
Program::~Program() = default;

// CLI11 keeps a reference to value, so the variable must still exist when Parse runs; the same
// holds for the other declaring methods.
void Program::Argument(const std::string& name, std::string& value, const std::string& help) {
  app_->add_option(name, value, help)->required();
}

void Program::Argument(const std::string& name, std::optional<std::string>& value, const std::string& help) {
  app_->add_option(name, value, help);
}

void Program::Option(const std::string& name, const std::string& valueName, std::optional<std::string>& value,
                     const std::string& help, std::optional<Check> check) {
  CLI::Option* option = app_->add_option(name, value, help)->type_name(valueName);
  if (check) {
    // CLI11 takes an empty string as acceptance and any other text as the error.
    option->check(CLI::Validator(
        [check = std::move(*check)](std::string& v) {
          return check.accepts(v) ? std::string() : "bad value '" + v + "' (expected " + check.expected + ")";
        },
        ""));
  }
}

void Program::Options(const std::string& name, const std::string& valueName, std::vector<std::string>& values,
                      const std::string& help) {
  // expected(1) gives each occurrence one value; a vector option would otherwise also take the
  // words after it, arguments included. TakeAll then keeps the values of all occurrences.
  app_->add_option(name, values, help)
      ->type_name(valueName)
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

void Program::Flag(const std::string& name, bool& value, const std::string& help) {
  // Throw makes a repeated flag a usage error.
  app_->add_flag(name, value, help)->multi_option_policy(CLI::MultiOptionPolicy::Throw);
}

std::optional<int> Program::Parse(int argc, const char* const* argv, bool print) {
  try {
    // The order of the handlers matters: CLI11 derives its help and version signals from
    // ParseError, so that handler placed first would report --help as a usage error.
    app_->parse(argc, argv);
    return std::nullopt;
  } catch (const CLI::CallForHelp&) {
    if (print) std::fputs(app_->help().c_str(), stdout);
    return 0;
  } catch (const CLI::CallForVersion& version) {
    if (print) PrintLine(stdout, version.what());
    return 0;
  } catch (const CLI::ParseError& error) {
    return print ? UsageError(app_->get_name(), error.what()) : ExitUsage;
  }
}

int UsageError(std::string_view program, std::string_view text) {
  PrintLine(stderr, std::string(program) + ": " + std::string(text) + " (see " + std::string(program) + " --help)");
  return ExitUsage;
}

}  // namespace cmdline
