#pragma once
// The option parser every aura-clash-sim command shares. A command declares its options once,
// with a line of help each; the parser checks the command line against that declaration and
// the usage text is built from it, so what is accepted and what is explained never drift.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// One line of a usage text: what to type, and what it does.
struct UsageLine {
  std::string_view form;
  std::string_view help;
};

struct Option {
  std::string_view name;   // "--frames"
  std::string_view value;  // what its value is called ("N"); empty for a flag
  std::string_view help;
};

struct CommandUsage {
  std::string_view name;      // "fight"
  std::string_view synopsis;  // what follows the name in the usage line
  std::string_view summary;   // one line: what the command does
  std::vector<UsageLine> forms;  // sub-commands or positional words, if any
  std::vector<Option> options;
};

// "usage: aura-clash-sim NAME SYNOPSIS", the summary, then the forms and the options.
std::string usage_of(const CommandUsage& command);

// The command's usage on stdout (asked for with --help); returns the success code.
int print_usage(const CommandUsage& command);
// "aura-clash-sim NAME: MESSAGE" and then the usage, on stderr; returns the bad-usage code.
int usage_error(const CommandUsage& command, const std::string& message);

// The command line of one command, checked against its declared options. Options and
// positional words may come in any order; "--" ends the options; "--name=value" works as
// "--name value". The first problem found is kept in error(): an unknown option, an option
// given twice, a value missing, and whatever the command's own checks add.
class Args {
 public:
  Args(const CommandUsage& command, const std::vector<std::string>& args);

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // --help or -h was given (before any "--"); the command prints its usage and succeeds.
  bool help() const { return help_; }

  bool has(std::string_view name) const;
  std::optional<std::string> value(std::string_view name) const;
  // The option's value as a whole number from `lo` to `hi`. Nothing when the option is
  // absent (an error too when `required`) or its value is not such a number; `what` names
  // the kind of number in the message ("a hero index").
  std::optional<long long> number(std::string_view name, long long lo, long long hi, bool required,
                                  std::string_view what = "a whole number");
  // Records "missing NAME" when the option was not given.
  void require(std::string_view name);
  // Records a problem found by the command itself, unless an earlier one is already kept.
  void fail(const std::string& message);

  // The positional words, in order.
  const std::vector<std::string>& words() const { return words_; }

 private:
  struct Given {
    std::string name, value;
  };
  const Given* find(std::string_view name) const;

  std::vector<Given> given_;
  std::vector<std::string> words_;
  std::string error_;
  bool help_ = false;
};

}  // namespace sim
