#include "model/TextCodec.h"

#include <gtest/gtest.h>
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

} // namespace
} // namespace tesmarin
