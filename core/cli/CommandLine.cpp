/*
 * Matches argument words against registered options and writes their values through flag pointers
 * and reader functions. Options have to be added before Parse, which makes two passes: the first
 * looks for help and version, the second finds each option and applies it. Targets are written as
 * the words are read, so a refusal leaves those of earlier words changed. The outcome is returned
 * as data for the caller to print.
 */
#include "core/cli/CommandLine.h"

#include <algorithm>
#include <charconv>

namespace cli {
namespace {

CommandLineOutcome Refused(std::string line) {
    CommandLineOutcome outcome;
    outcome.exitCode = CommandLine::kBadOption;
    outcome.error = std::move(line);
    return outcome;
}

}  // namespace

CommandLine::CommandLine(std::string program, std::string usage, std::string version)
    : program_(std::move(program)), usage_(std::move(usage)), version_(std::move(version)) {}

// Keeps the address of target, which must still exist when Parse runs. Parse only sets it to true,
// so the caller supplies the default.
void CommandLine::AddFlag(std::string name, std::string help, bool& target) {
    options_.push_back({std::move(name), "", std::move(help), &target, nullptr});
}

void CommandLine::AddOption(std::string name, std::string valueName, std::string help, ValueReader read) {
    options_.push_back({std::move(name), std::move(valueName), std::move(help), nullptr, std::move(read)});
}

// Wraps the target in a reader, so Parse treats both kinds of value option alike. The target is
// held by reference and must outlive parsing; an empty value leaves it as it was.
void CommandLine::AddOption(std::string name, std::string valueName, std::string help, std::string& target) {
    AddOption(std::move(name), std::move(valueName), std::move(help), [&target](const std::string& value) {
        if (value.empty()) return std::string("the value is empty");
        target = value;
        return std::string();
    });
}

// The pointer leads into options_ and holds only until another option is added. Of two options
// with one name, the first added is found.
const CommandLine::Option* CommandLine::Find(const std::string& name) const {
    const auto found =
        std::find_if(options_.begin(), options_.end(), [&name](const Option& o) { return o.name == name; });
    return found == options_.end() ? nullptr : &*found;
}

CommandLineOutcome CommandLine::Parse(int argc, const char* const* argv) const {
    const std::string seeHelp = " (" + program_ + " --help lists the options)";
    // Runs over the whole line before any option is applied, so a help or version word wins over a
    // bad option before it and no target is touched. The first such word decides.
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--help" || word == "-h") {
            CommandLineOutcome outcome;
            outcome.output = Help();
            return outcome;
        }
        if (word == "--version") {
            CommandLineOutcome outcome;
            outcome.output = version_ + "\n";
            return outcome;
        }
    }
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (!word.starts_with("--")) {
            return Refused("\"" + word + "\": not an option; options start with --" + seeHelp);
        }
        // Splits at the first equals sign: "--name=a=b" gives the name "--name" and the value
        // "a=b". Without one, substr takes the whole word.
        const std::size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        const Option* option = Find(name);
        if (option == nullptr) return Refused(name + ": no such option" + seeHelp);
        if (option->flag != nullptr) {
            if (equals != std::string::npos) return Refused(name + ": takes no value");
            *option->flag = true;
            continue;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = word.substr(equals + 1);
        } else if (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--")) {
            // Steps past the value so that the loop does not read it as an option. Only two dashes
            // mark an option here, so "-5" can be a value.
            value = argv[++i];
        } else {
            return Refused(name + ": needs a value (" + name + " " + option->valueName + ")");
        }
        if (const std::string reason = option->read(value); !reason.empty()) {
            return Refused(name + ": " + reason);
        }
    }
    CommandLineOutcome outcome;
    outcome.run = true;
    return outcome;
}

std::string CommandLine::Help() const {
    std::string text = "usage: " + usage_ + "\n\n";
    std::size_t width = 0;
    std::vector<std::string> heads;
    for (const Option& option : options_) {
        heads.push_back(option.valueName.empty() ? option.name : option.name + " " + option.valueName);
        width = std::max(width, heads.back().size());
    }
    // Added after the options, so that heads[i] still belongs to options_[i] below.
    heads.push_back("--version");
    heads.push_back("-h, --help");
    // The width must cover the built-in heads too, or the unsigned subtraction in line would wrap
    // around.
    for (const std::string& head : heads) width = std::max(width, head.size());
    const auto line = [&](const std::string& head, const std::string& help) {
        text += "  " + head + std::string(width - head.size() + 2, ' ') + help + "\n";
    };
    for (std::size_t i = 0; i < options_.size(); ++i) line(heads[i], options_[i].help);
    line("--version", "print the version and exit");
    line("-h, --help", "print this help and exit");
    return text;
}

// Writes value only on success, so a caller's default survives a refusal. Leading zeros are
// accepted: "007" reads as 7.
bool ReadWholeNumber(const std::string& text, unsigned long long minimum, unsigned long long maximum,
                     unsigned long long& value) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    unsigned long long parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The text is all digits by now, so an error here means a number too large for the type.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    if (parsed < minimum || parsed > maximum) return false;
    value = parsed;
    return true;
}

}  // namespace cli
