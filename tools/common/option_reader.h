// A small reader for the command lines of the project's tools: options (a
// name with or without a value) mixed with plain arguments, every problem
// described in one line.
//
// "--name VALUE" and "--name=VALUE" both give a value. A value may not look
// like an option itself ("--file --help" lacks its file name), but it may be
// a negative number, so that a range check can refuse it by name. "--help" and
// "-h" ask for help wherever they stand as arguments of their own. "--" ends
// the options: what follows is plain arguments only. Any other argument that
// starts with '-' and is not a known option is refused, as is an option given
// twice.
#ifndef CHECKERS_TOOLS_OPTION_READER_H
#define CHECKERS_TOOLS_OPTION_READER_H

#include <map>
#include <string>
#include <utility>
#include <vector>

struct OptionSpec {
    std::string name;  // with its dashes: "--seed"
    bool takesValue;
};

class ParsedArguments {
  public:
    bool helpAsked = false;
    std::vector<std::string> plain;

    bool has(const std::string& option) const { return values_.count(option) != 0; }
    // The value of an option given with one; empty when it was not given.
    const std::string& value(const std::string& option) const;

  private:
    friend class OptionReader;
    std::map<std::string, std::string> values_;
};

class OptionReader {
  public:
    // `user` names what takes these options in the message about an unknown
    // one ("for perft"); empty for nothing.
    explicit OptionReader(std::vector<OptionSpec> known, std::string user = "")
        : known_(std::move(known)), user_(std::move(user)) {}

    // False with a one-line description in `error` on the first bad argument.
    // Reading stops at a request for help: what follows it is not looked at.
    bool read(const std::vector<std::string>& args, ParsedArguments& parsed,
              std::string& error) const;

  private:
    const OptionSpec* find(const std::string& name) const;

    std::vector<OptionSpec> known_;
    std::string user_;
};

// Whole-text integers: optional '-', decimal digits, nothing else, within
// [min, max]. No rounding, no overflow.
bool parseInteger(const std::string& text, long long min, long long max, long long& value);

// Whole-text finite decimal numbers within [min, max], for durations.
bool parseDecimal(const std::string& text, double min, double max, double& value);

#endif
