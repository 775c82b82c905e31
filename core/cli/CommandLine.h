#pragma once
// The command-line reader of both programs: "--name VALUE" or "--name=VALUE", flags without a
// value, --help (-h) and --version. Parse never prints and never exits: it says what to print and
// with which status. Every error is one line naming the option, for exit status 2; a value that
// is missing (the next word is another option) is an error, never taken as the value.
#include <functional>
#include <string>
#include <vector>

namespace cli {

struct CommandLineOutcome {
    // Go on and run: every option was good, and neither --help nor --version was asked for.
    bool run = false;
    int exitCode = 0;
    // For standard output (the help or the version) and standard error (one line).
    std::string output;
    std::string error;
};

class CommandLine {
public:
    // Takes one option's value; the reason when it is bad, empty when taken. The reason is
    // written after "--name: ".
    using ValueReader = std::function<std::string(const std::string& value)>;

    // `usage` is the synopsis line below "usage:", `version` the line --version prints.
    CommandLine(std::string program, std::string usage, std::string version);

    void AddFlag(std::string name, std::string help, bool& target);
    void AddOption(std::string name, std::string valueName, std::string help, ValueReader read);
    // Any text but an empty one.
    void AddOption(std::string name, std::string valueName, std::string help, std::string& target);

    CommandLineOutcome Parse(int argc, const char* const* argv) const;
    std::string Help() const;

    static constexpr int kBadOption = 2;

private:
    struct Option {
        std::string name;
        std::string valueName;  // empty for a flag
        std::string help;
        bool* flag = nullptr;
        ValueReader read;
    };
    const Option* Find(const std::string& name) const;

    std::string program_;
    std::string usage_;
    std::string version_;
    std::vector<Option> options_;
};

// A whole number from `minimum` to `maximum` written in decimal digits; false when it is not one.
bool ReadWholeNumber(const std::string& text, unsigned long long minimum, unsigned long long maximum,
                     unsigned long long& value);

}  // namespace cli
