// Filling in a catalogue text: "%1".."%9" stand for the arguments and "%A1"..
// "%A9" for the article ("a" or "az") that goes before an argument, so that a
// register or stage name never needs a suffix or a hand-picked article.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace tesmarin {

/// "az" before a name read aloud from a vowel sound ("az R1", "az EX",
/// "az i2", "az 5."), "a" otherwise ("a D3", "a WB", "a MEM", "a 7.").
std::string_view Article(std::string_view name);

/// The pattern with its placeholders replaced; "%%" is a percent sign.
std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args);

/// A number rounded to two decimals and written with both, the decimal
/// separator `point` between: "3,25" in Hungarian text, "3.25" in JSON.
std::string TwoDecimals(double value, char point);

} // namespace tesmarin
