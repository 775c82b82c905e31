/*
 * Finds language keys in C++ source by text search, without parsing the language. Comments are
 * first blanked in a copy of the same length, and the string literals met on the way are recorded
 * by offset, so an offset in the copy still counts to the right source line. Each known call name
 * is then searched for, its argument list is split at the top-level commas, and the literals lying
 * in its key arguments are reported. Assignments to keyName get a pass of their own. Results are
 * grouped by call name, so they do not follow source order.
 */
#include "tests/game/i18n/KeyScanner.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace {

struct Literal {
    size_t begin;  // the opening quote (or the R of a raw literal)
    size_t end;    // one past the closing quote
    // Escapes stay as written, not decoded: an escaped quote keeps its backslash here.
    std::string value;
};

// The calls that take keys, and which of their arguments (from 0) are keys.
struct KeyCall {
    std::string_view name;
    // An index past the arguments a call really has is skipped, so a call may leave out trailing
    // arguments.
    std::vector<size_t> keyArguments;
    // Text that must stand right before the name, so a same-named call of another class is not taken.
    std::string_view receiver;
};

const std::vector<KeyCall>& KeyCalls() {
    static const std::vector<KeyCall> calls = {
        {"SetText", {0}, ""},
        {"Toast_Initiate", {1}, ""},
        {"Popup_Initiate", {1, 3, 6}, ""},
        {"Popup_InitiateAdvance", {1, 4, 8}, ""},
        {"Popup_ChangeText", {1}, ""},
        {"Popup_ChangeTextAdvance", {1}, ""},
        {"WaitingUI_SetActive", {3}, ""},
        {"GetString", {0}, "Instance()."},
        {"SetLocalisedText", {1}, ""},
        {"AddTextSetter", {1}, ""},
        {"LangKey", {0}, ""},
    };
    return calls;
}

bool IsIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Blanks comments out of the code (keeping line breaks) and collects the string literals.
std::string StripComments(std::string_view source, std::vector<Literal>& literals) {
    std::string code(source);
    size_t i = 0;
    while (i < code.size()) {
        // Comments are tested before quotes and literals are stepped over whole, so a quote in a
        // comment opens nothing and two slashes inside a string stay text.
        if (code.compare(i, 2, "//") == 0) {
            while (i < code.size() && code[i] != '\n') code[i++] = ' ';
        } else if (code.compare(i, 2, "/*") == 0) {
            const size_t close = code.find("*/", i + 2);
            const size_t stop = close == std::string::npos ? code.size() : close + 2;
            for (; i < stop; ++i) {
                if (code[i] != '\n') code[i] = ' ';
            }
        } else if (code[i] == 'R' && i + 1 < code.size() && code[i + 1] == '"' &&
                   (i == 0 || !IsIdentifierChar(code[i - 1]) || code[i - 1] == '8' || code[i - 1] == 'L' ||
                    code[i - 1] == 'u' || code[i - 1] == 'U')) {
            const size_t open = code.find('(', i + 2);
            if (open == std::string::npos) break;
            // A raw literal ends only at its own delimiter: for R"code(x)code" the closing text is
            // )code" and the value is x, whatever quotes or slashes x holds.
            const std::string closing = ")" + code.substr(i + 2, open - i - 2) + "\"";
            const size_t close = code.find(closing, open + 1);
            const size_t stop = close == std::string::npos ? code.size() : close + closing.size();
            literals.push_back(
                {i, stop,
                 code.substr(open + 1, (close == std::string::npos ? code.size() : close) - open - 1)});
            i = stop;
        } else if (code[i] == '"' || code[i] == '\'') {
            // Character literals are stepped over too, or a double quote between single quotes
            // would open a string. Only double-quoted ones are recorded.
            const char quote = code[i];
            const size_t begin = i++;
            std::string value;
            while (i < code.size() && code[i] != quote && code[i] != '\n') {
                // A backslash takes the next character with it, so an escaped quote does not end
                // the literal.
                if (code[i] == '\\' && i + 1 < code.size()) value += code[i++];
                value += code[i++];
            }
            ++i;
            if (quote == '"') literals.push_back({begin, i, value});
        } else {
            ++i;
        }
    }
    return code;
}

int LineOf(std::string_view code, size_t at) {
    return 1 +
           static_cast<int>(std::count(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

}  // namespace

std::vector<FoundKey> FindLanguageKeys(std::string_view source) {
    std::vector<Literal> literals;
    const std::string code = StripComments(source, literals);
    std::map<size_t, const Literal*> literalAt;
    // The map points into the vector, which must not grow from here on.
    for (const Literal& literal : literals) literalAt[literal.begin] = &literal;

    std::vector<FoundKey> found;
    auto addLiteralsIn = [&](size_t begin, size_t end) {
        // Takes each non-empty literal in the range, so a ternary such as won ? "Won" : "Lost"
        // gives both keys.
        for (auto it = literalAt.lower_bound(begin); it != literalAt.end() && it->first < end; ++it) {
            if (!it->second->value.empty()) found.push_back({it->second->value, LineOf(code, it->first)});
        }
    };

    for (const KeyCall& call : KeyCalls()) {
        for (size_t at = code.find(call.name); at != std::string::npos; at = code.find(call.name, at + 1)) {
            const size_t after = at + call.name.size();
            // The name must be a whole identifier. Otherwise Popup_Initiate would also match
            // inside Popup_InitiateAdvance and read it with the wrong argument positions.
            if ((at > 0 && IsIdentifierChar(code[at - 1])) ||
                (after < code.size() && IsIdentifierChar(code[after])))
                continue;
            if (literalAt.upper_bound(at) != literalAt.begin()) {
                // The last literal that begins at or before the match; the match lies inside it
                // when it comes before its end.
                const Literal& before = *std::prev(literalAt.upper_bound(at))->second;
                if (at < before.end) continue;  // inside a literal
            }
            // The length test comes first because the offsets are unsigned and the subtraction
            // would wrap near the start of the text.
            if (!call.receiver.empty() &&
                (at < call.receiver.size() ||
                 code.compare(at - call.receiver.size(), call.receiver.size(), call.receiver) != 0)) {
                continue;
            }
            size_t open = after;
            while (open < code.size() && std::isspace(static_cast<unsigned char>(code[open])) != 0) ++open;
            if (open >= code.size() || code[open] != '(') continue;

            // Split the arguments at the commas outside brackets and literals.
            std::vector<std::pair<size_t, size_t>> arguments;
            size_t argumentBegin = open + 1;
            int depth = 0;
            size_t i = open + 1;
            for (; i < code.size(); ++i) {
                // Jumps to the literal's last character, and the loop's own step then leaves it.
                // Commas and brackets inside strings therefore never split arguments.
                if (auto literal = literalAt.find(i); literal != literalAt.end()) {
                    i = literal->second->end - 1;
                    continue;
                }
                const char c = code[i];
                if (c == '(' || c == '[' || c == '{') {
                    ++depth;
                } else if (c == ')' || c == ']' || c == '}') {
                    // A closing bracket at depth 0 is the call's own. Commas in a lambda such as
                    // [this, x] { Go(x, 1); } sit at depth 1 or more and do not split.
                    if (depth == 0) break;
                    --depth;
                } else if (c == ',' && depth == 0) {
                    arguments.emplace_back(argumentBegin, i);
                    argumentBegin = i + 1;
                }
            }
            // The last argument has no comma after it. An empty argument list gives one empty
            // range, which holds no literals.
            arguments.emplace_back(argumentBegin, i);
            for (size_t index : call.keyArguments) {
                if (index < arguments.size()) addLiteralsIn(arguments[index].first, arguments[index].second);
            }
        }
    }

    // keyName = "Key" (a text placed with its key).
    for (size_t at = code.find("keyName"); at != std::string::npos; at = code.find("keyName", at + 1)) {
        // 7 is the length of keyName. If the name ends the text, index at + 7 equals the size,
        // where a const std::string yields a null character.
        if ((at > 0 && IsIdentifierChar(code[at - 1])) || IsIdentifierChar(code[at + 7])) continue;
        size_t i = at + 7;
        while (i < code.size() && code[i] == ' ') ++i;
        if (i + 1 >= code.size() || code[i] != '=' || code[i + 1] == '=') continue;
        ++i;
        while (i < code.size() && std::isspace(static_cast<unsigned char>(code[i])) != 0) ++i;
        // Only a literal standing directly after the equals sign counts. A key wrapped in LangKey
        // is found by the call search instead.
        if (auto literal = literalAt.find(i); literal != literalAt.end()) addLiteralsIn(i, i + 1);
    }
    return found;
}
