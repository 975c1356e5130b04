#include "model/TextCodec.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <string_view>

namespace tesmarin {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

TEST(NarrowText, KeepsLatin1AndMarksEverythingElse) {
    struct Case {
        std::u16string_view text;
        std::string narrowed;
    };
    const Case cases[] = {
        {u"", ""},
        {u"R1 <- R2 + R3", "R1 <- R2 + R3"},
        {u"\u00E9\u00FF\u0080", "\xE9\xFF\x80"},
        {u"\u0152", "?"},        // would otherwise become "R"
        {u"\u0100\u0120", "??"}, // low bytes 0 and " "
        {u"R\U0001F600", "R??"}, // a surrogate pair is two code units
        {u"\xD800R", "?R"},      // a lone surrogate
        {u"a\0b"sv, "a\0b"s},    // a zero is kept; the parser stops there
    };
    for (const Case& c : cases)
        EXPECT_EQ(NarrowText(c.text), c.narrowed);
}

TEST(TextCodec, Latin1ShownAsUtf8) {
    EXPECT_EQ(Latin1ToUtf8("R1 \xE9\xFF"), "R1 \u00E9\u00FF");
    EXPECT_EQ(NarrowText(Utf8ToUtf16(Latin1ToUtf8("\x80\xA0\xFF"))), "\x80\xA0\xFF");
}

TEST(TextCodec, Utf8Validity) {
    struct Case {
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"R1 <- R2", true},
        {"\xC3\xA9", true},
        {"\xF0\x9F\x98\x80", true},
        {"\xEF\xBB\xBF", true},
        {"\xC3", false},             // cut short
        {"\xE9t\xE9", false},        // Latin-1
        {"\x80", false},             // a lone continuation byte
        {"\xC0\xAF", false},         // overlong
        {"\xE0\x80\xAF", false},     // overlong
        {"\xED\xA0\x80", false},     // a surrogate
        {"\xF4\x90\x80\x80", false}, // beyond U+10FFFF
        {"\xFF", false},
        {"abc\xF0\x9F\x98", false}, // cut short at the end
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
}

TEST(TextCodec, IllFormedInputBecomesReplacementCharacter) {
    EXPECT_EQ(Utf8ToUtf16("a\xFF"
                          "b"),
              u"a\uFFFDb");
    EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x98\x80"), u"\U0001F600");
    EXPECT_EQ(Utf16ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf16ToUtf8(u"a\xDC00"), "a\xEF\xBF\xBD");
    EXPECT_EQ(Utf16ToUtf8(u"\xD800"), "\xEF\xBF\xBD");
}

TEST(Utf8Prefix, FirstCharactersWhole) {
    EXPECT_EQ(Utf8Prefix("", 3), "");
    EXPECT_EQ(Utf8Prefix("abc", 0), "");
    EXPECT_EQ(Utf8Prefix("abc", 2), "ab");
    EXPECT_EQ(Utf8Prefix("abc", 9), "abc");
    EXPECT_EQ(Utf8Prefix("\u00E9\U0001F600x", 2), "\u00E9\U0001F600");
    EXPECT_EQ(Utf8Prefix("\u00E9\U0001F600x", 1), "\u00E9");
}

/// Random text: ASCII, letters of two, three and four UTF-8 bytes, and bytes
/// that are no UTF-8 (lone continuation bytes, cut sequences, surrogates).
std::string RandomBytes(std::mt19937& random) {
    static const std::string pieces[] = {
        "a",    "R1 <- ", "\r\n", std::string(1, '\0'), "\u00E9",  "\u0150", "\u20AC", "\U0001F600",
        "\x80", "\xC3",   "\xFF", "\xED\xA0\x80",       "\xF0\x9F"};
    std::string bytes;
    for (auto n = random() % 40; n > 0; --n)
        bytes += pieces[random() % std::size(pieces)];
    return bytes;
}

// The conversions' rules for every text: UTF-8 goes through UTF-16 and back
// unchanged exactly when it is valid (otherwise as valid UTF-8), it narrows
// straight as through UTF-16, any bytes shown as Latin-1 narrow back to
// themselves, a line break is found where a plain search finds it, and a
// prefix is whole characters of the text.
TEST(TextCodec, ConversionsHoldForAnyBytes) {
    std::mt19937 random(8);
    std::string reused; // NarrowUtf8's buffer from round to round
    for (int round = 0; round < 5000; ++round) {
        const std::string bytes = RandomBytes(random);
        const std::u16string units = Utf8ToUtf16(bytes);
        ASSERT_EQ(NarrowUtf8(bytes), NarrowText(units)) << testing::PrintToString(bytes);
        NarrowUtf8(bytes, reused);
        ASSERT_EQ(reused, NarrowText(units)) << testing::PrintToString(bytes);
        const std::string back = Utf16ToUtf8(units);
        ASSERT_TRUE(IsValidUtf8(back)) << testing::PrintToString(bytes);
        ASSERT_EQ(back == bytes, IsValidUtf8(bytes)) << testing::PrintToString(bytes);
        ASSERT_EQ(Utf8ToUtf16(back), units) << testing::PrintToString(bytes);
        ASSERT_LE(units.size(), bytes.size());

        const std::string shown = Latin1ToUtf8(bytes);
        ASSERT_TRUE(IsValidUtf8(shown));
        ASSERT_EQ(NarrowText(Utf8ToUtf16(shown)), bytes);

        const std::size_t from = random() % (bytes.size() + 2);
        ASSERT_EQ(LineBreakAt(bytes, from), bytes.find_first_of("\r\n", from))
            << testing::PrintToString(bytes) << " from " << from;
        ASSERT_EQ(LineBreakCount(bytes),
                  static_cast<std::size_t>(std::count_if(
                      bytes.begin(), bytes.end(), [](char c) { return c == '\r' || c == '\n'; })))
            << testing::PrintToString(bytes);

        const std::size_t characters = random() % 50;
        const std::string_view prefix = Utf8Prefix(back, characters);
        ASSERT_TRUE(back.starts_with(prefix));
        const std::u16string prefixUnits = Utf8ToUtf16(prefix);
        ASSERT_TRUE(units.starts_with(prefixUnits));
        // Whole characters: as many as asked, or all of them (a surrogate
        // pair is one).
        const auto count = [](const std::u16string& text) {
            return text.size() - static_cast<std::size_t>(
                                     std::count_if(text.begin(), text.end(), [](char16_t unit) {
                                         return unit >= 0xDC00 && unit <= 0xDFFF;
                                     }));
        };
        ASSERT_EQ(count(prefixUnits), std::min(characters, count(units)))
            << testing::PrintToString(back);
    }
}

} // namespace
} // namespace tesmarin
