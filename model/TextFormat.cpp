#include "TextFormat.h"

#include <cmath>
#include <cstdio>

namespace tesmarin {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

/// A number's article follows how its Hungarian name begins: "egy" (1),
/// "öt" (5, 50..59, 500..599, ...) and "ezer" (1000..1999) start with a vowel.
std::string_view NumberArticle(std::string_view digits) {
    if (digits == "1" || digits.front() == '5' || (digits.size() == 4 && digits.front() == '1'))
        return "az";
    return "a";
}

} // namespace

std::string_view Article(std::string_view name) {
    if (name.empty())
        return "a";
    if (IsDigit(name.front())) {
        std::size_t end = 0;
        while (end < name.size() && IsDigit(name[end]))
            ++end;
        return NumberArticle(name.substr(0, end));
    }
    // MEM is read as a word, "mem"; every other name letter by letter, and
    // these letters' names begin with a vowel: a, e, ef, i, el, em, en, o, er,
    // es, u, iksz, ipszilon.
    if (name.starts_with("MEM"))
        return "a";
    switch (name.front()) {
    case 'A':
    case 'E':
    case 'F':
    case 'I':
    case 'L':
    case 'M':
    case 'N':
    case 'O':
    case 'R':
    case 'S':
    case 'U':
    case 'X':
    case 'Y':
    case 'i':
        return "az";
    default:
        return "a";
    }
}

std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size() + 32);
    const auto argument = [&](char digit) -> std::string_view {
        const auto index = static_cast<std::size_t>(digit - '1');
        return index < args.size() ? *(args.begin() + index) : std::string_view{};
    };
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const char c = pattern[at];
        if (c != '%' || at + 1 >= pattern.size()) {
            out += c;
            continue;
        }
        const char next = pattern[at + 1];
        if (next == '%') {
            out += '%';
            ++at;
        } else if (next >= '1' && next <= '9') {
            out += argument(next);
            ++at;
        } else if (next == 'A' && at + 2 < pattern.size() && pattern[at + 2] >= '1' &&
                   pattern[at + 2] <= '9') {
            out += Article(argument(pattern[at + 2]));
            at += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string TwoDecimals(double value, char point) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", std::round(value * 100.0) / 100.0);
    std::string out = text;
    for (char& c : out)
        if (c == '.')
            c = point;
    return out;
}

} // namespace tesmarin
