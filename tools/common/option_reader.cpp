/*
 * Turns a command line into option values and plain arguments, and option text into bounded
 * numbers. OptionReader::read walks the list once, looks each dashed argument up in the caller's
 * table and fills a ParsedArguments, which the caller then asks by the same dashed names. Values
 * stay text until the caller hands them to a number parser, so ranges are checked there. A failing
 * parser leaves its output untouched, while a failing read may leave `parsed` partly filled.
 */
#include "common/option_reader.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace {

bool isHelp(const std::string& arg) {
    return arg == "--help" || arg == "-h";
}

// Anything that starts with '-' and is more than that, except a number such
// as "-1", which is left to the option's own range check.
bool looksLikeOption(const std::string& arg) {
    if (arg.size() < 2 || arg[0] != '-') {
        return false;
    }
    const unsigned char next = static_cast<unsigned char>(arg[1]);
    return !std::isdigit(next) && next != '.';
}

}  // namespace

const std::string& ParsedArguments::value(const std::string& option) const {
    // Static because the function returns a reference: it must outlive the call when the option is
    // absent.
    static const std::string kNone;
    const auto found = values_.find(option);
    return found == values_.end() ? kNone : found->second;
}

const OptionSpec* OptionReader::find(const std::string& name) const {
    for (const OptionSpec& known : known_) {
        if (known.name == name) {
            return &known;
        }
    }
    return nullptr;
}

bool OptionReader::read(const std::vector<std::string>& args, ParsedArguments& parsed,
                        std::string& error) const {
    bool optionsEnded = false;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            parsed.plain.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (isHelp(arg)) {
            parsed.helpAsked = true;
            return true;
        }
        // Only a double-dash argument is split: "--jobs=4" gives "--jobs" and "4". Without '=',
        // npos makes substr take the whole argument.
        const std::size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
        const std::string name = arg.substr(0, equals);
        const OptionSpec* option = find(name);
        if (option == nullptr) {
            error = "unknown option '" + name + "'" + (user_.empty() ? "" : " for " + user_);
            return false;
        }
        // Valueless options are stored too, with empty text, so they are caught as well. `parsed`
        // must start empty, or an earlier read would count as the first use.
        if (parsed.has(name)) {
            error = name + " given twice";
            return false;
        }
        std::string value;
        if (equals != std::string::npos) {
            if (!option->takesValue) {
                error = name + " takes no value";
                return false;
            }
            value = arg.substr(equals + 1);
        } else if (option->takesValue) {
            // The '=' form skips this test, so "--out=-x" is accepted where "--out -x" is refused.
            if (k + 1 >= args.size() || looksLikeOption(args[k + 1])) {
                error = name + " needs a value";
                return false;
            }
            value = args[++k];
        }
        parsed.values_[name] = value;
    }
    return true;
}

bool parseInteger(const std::string& text, long long min, long long max, long long& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    long long number = 0;
    const auto [end, status] = std::from_chars(first, last, number);
    // from_chars stops at the first character it cannot use: "12x" leaves `end` at the 'x' and
    // fails. A number too large for long long comes back as an error status.
    if (status != std::errc() || end != last || text.empty() || number < min || number > max) {
        return false;
    }
    value = number;
    return true;
}

bool parseDecimal(const std::string& text, double min, double max, double& value) {
    // Plain decimals only: no blanks, signs other than '-', hexadecimal, "inf"
    // or "nan", which strtod would take.
    bool digit = false;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const unsigned char c = static_cast<unsigned char>(text[k]);
        if (std::isdigit(c)) {
            digit = true;
        } else if (!(c == '.' || c == 'e' || c == 'E' ||
                     ((c == '-' || c == '+') &&
                      (k == 0 || text[k - 1] == 'e' || text[k - 1] == 'E')))) {
            return false;
        }
    }
    if (!digit) {
        return false;
    }
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // Text such as "1.2.3" passes the character filter, but strtod stops at the second point,
    // short of the end. "1e999" is consumed whole and becomes infinity, hence the finiteness test.
    if (end != text.c_str() + text.size() || !std::isfinite(number) || number < min ||
        number > max) {
        return false;
    }
    value = number;
    return true;
}
