/*
 * Checks how the bytes of a program file become lines and how lines become bytes again. Decoding
 * gives UTF-8 lines together with the encoding it recognised, and encoding takes that same kind,
 * so the two are tested apart on fixed bytes and then together as a round trip. Random lines and
 * random bytes, drawn from fixed seeds, widen both checks. The last test covers MemoText, which
 * can hold Latin-1 bytes while its lines read as UTF-8.
 */
#include "session/ProgramFile.h"

#include "model/TextCodec.h"
#include "tests/support/Utf16Bytes.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace tesmarin {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

using testing_support::Utf16Bytes;

struct DecodeCase {
    const char* name;
    std::string bytes;
    Lines lines;
    TextEncodingKind encoding;
};

// A break ends a line, and text after the last break is a line only if there is some: "\r\n" gives
// one empty line, "" gives none. CR LF is one break, but LF CR is two. A mark settles the
// encoding, so a stray E9 after the UTF-8 mark becomes U+FFFD; without a mark, bytes that are not
// well-formed UTF-8 are read as Latin-1. Half a UTF-16 unit also becomes U+FFFD.
const DecodeCase DecodeCases[] = {
    {"Empty", "", {}, TextEncodingKind::Utf8},
    {"CrLf", " i1 A\r\n i2 B\r\n", {" i1 A", " i2 B"}, TextEncodingKind::Utf8},
    {"NoBreakAtEnd", " i1 A\r\n i2 B", {" i1 A", " i2 B"}, TextEncodingKind::Utf8},
    {"MixedBreaks", "a\rb\nc\r\nd\n", {"a", "b", "c", "d"}, TextEncodingKind::Utf8},
    {"LfCrIsTwoBreaks", "a\n\rb", {"a", "", "b"}, TextEncodingKind::Utf8},
    {"EmptyLines", "\r\n\r\na\r\n\r\n", {"", "", "a", ""}, TextEncodingKind::Utf8},
    {"OnlyBreak", "\r\n", {""}, TextEncodingKind::Utf8},
    {"Utf8NoMark", " i1 \xC3\xA9\r\n", {" i1 \u00E9"}, TextEncodingKind::Utf8},
    {"Utf8Mark", "\xEF\xBB\xBF i1 A\r\n", {" i1 A"}, TextEncodingKind::Utf8Bom},
    {"Utf8MarkOnly", "\xEF\xBB\xBF", {}, TextEncodingKind::Utf8Bom},
    {"Utf8MarkIllFormed", "\xEF\xBB\xBF\xE9\r\n", {"\uFFFD"}, TextEncodingKind::Utf8Bom},
    {"Latin1", " i1 \xE9t\xE9\r\n", {" i1 \u00E9t\u00E9"}, TextEncodingKind::Latin1},
    {"Latin1ControlBytes", "\x80\x9F\xFF\n", {"\u0080\u009F\u00FF"}, TextEncodingKind::Latin1},
    {"Utf16Le",
     Utf16Bytes(u" i1 A\r\n i2 \u0152\r", false),
     {" i1 A", " i2 \u0152"},
     TextEncodingKind::Utf16LeBom},
    {"Utf16Be",
     Utf16Bytes(u" i1 A\n i2 B", true),
     {" i1 A", " i2 B"},
     TextEncodingKind::Utf16BeBom},
    {"Utf16LeOddLength",
     Utf16Bytes(u"AB", false) + "C",
     {"AB\uFFFD"},
     TextEncodingKind::Utf16LeBom},
    {"Utf16BeLoneSurrogate",
     Utf16Bytes(u"A\xD800", true),
     {"A\uFFFD"},
     TextEncodingKind::Utf16BeBom},
    {"Utf16MarkOnlyHalf",
     "\xFF\xFE"
     "A",
     {"\uFFFD"},
     TextEncodingKind::Utf16LeBom},
    {"NulBytes", "a\0b\r\n\0"s, {"a\0b"s, "\0"s}, TextEncodingKind::Utf8},
};

class DecodeProgramFileTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeProgramFileTest, LinesAndEncoding) {
    const DecodeCase& c = GetParam();
    ProgramFileText file = DecodeProgramFile(c.bytes);
    EXPECT_EQ(file.lines, c.lines);
    EXPECT_EQ(file.encoding, c.encoding);
}

INSTANTIATE_TEST_SUITE_P(Files, DecodeProgramFileTest, testing::ValuesIn(DecodeCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(EncodeProgramFile, BytesOfEachEncoding) {
    const Lines lines = {" i1 R1 <- R2 + R3", " i2 R4 <- R1 * 2 \u00E9"};
    // Every line gets CR LF, the last one too. U+00E9 is the two bytes C3 A9 here and the single
    // byte E9 in Latin-1.
    const std::string text = " i1 R1 <- R2 + R3\r\n i2 R4 <- R1 * 2 \xC3\xA9\r\n";
    EXPECT_EQ(EncodeProgramFile(lines, TextEncodingKind::Utf8), text);
    EXPECT_EQ(EncodeProgramFile(lines, TextEncodingKind::Utf8Bom), "\xEF\xBB\xBF" + text);
    EXPECT_EQ(EncodeProgramFile(lines, TextEncodingKind::Latin1),
              " i1 R1 <- R2 + R3\r\n i2 R4 <- R1 * 2 \xE9\r\n");
    EXPECT_EQ(EncodeProgramFile(lines, TextEncodingKind::Utf16LeBom),
              Utf16Bytes(u" i1 R1 <- R2 + R3\r\n i2 R4 <- R1 * 2 \u00E9\r\n", false));
    EXPECT_EQ(EncodeProgramFile(lines, TextEncodingKind::Utf16BeBom),
              Utf16Bytes(u" i1 R1 <- R2 + R3\r\n i2 R4 <- R1 * 2 \u00E9\r\n", true));
    // No lines give the mark alone, without a break.
    EXPECT_EQ(EncodeProgramFile({}, TextEncodingKind::Utf8Bom), "\xEF\xBB\xBF");
}

// Latin-1 is kept only while every character fits; otherwise the file is
// written as UTF-8, so no character is lost.
TEST(EncodeProgramFile, Latin1FallsBackToUtf8) {
    // U+0152 on the second line moves the whole file to UTF-8, so U+00E9 on the first becomes two
    // bytes as well.
    const Lines lines = {" i1 \u00E9", " i2 \u0152"};
    EXPECT_EQ(EncodeProgramFile(lines, TextEncodingKind::Latin1),
              " i1 \xC3\xA9\r\n i2 \xC5\x92\r\n");
}

TEST(EncodeProgramFile, DecodeGivesTheLinesBack) {
    // The empty line has to survive, and U+1F600 takes a surrogate pair in UTF-16.
    const Lines lines = {" i1 R1 <- R2 + R3", "", " i3 \u00E9 \u0152 \U0001F600"};
    for (TextEncodingKind encoding :
         {TextEncodingKind::Utf8, TextEncodingKind::Utf8Bom, TextEncodingKind::Utf16LeBom,
          TextEncodingKind::Utf16BeBom, TextEncodingKind::Latin1}) {
        ProgramFileText file = DecodeProgramFile(EncodeProgramFile(lines, encoding));
        EXPECT_EQ(file.lines, lines);
        // Latin-1 cannot hold U+0152 and so came back as UTF-8.
        EXPECT_EQ(file.encoding,
                  encoding == TextEncodingKind::Latin1 ? TextEncodingKind::Utf8 : encoding);
    }
}

// Latin-1 is written only when reading the bytes again takes them for
// Latin-1; otherwise the lines go out as UTF-8 without a mark.
TEST(EncodeProgramFile, Latin1OnlyWhenItReadsBackAsLatin1) {
    struct Case {
        const char* name;
        Lines lines;
        std::string bytes;
    };
    // As Latin-1, C3 A9 would read back as the one character U+00E9, and text starting with FF FE,
    // FE FF or EF BB BF would be taken for a marked file, so these go out as UTF-8. In NotUtf8, E9
    // followed by t is not well-formed UTF-8, so the bytes are recognised as Latin-1.
    const Case cases[] = {
        {"NotUtf8", {" i1 \u00E9t\u00E9"}, " i1 \xE9t\xE9\r\n"},
        {"BytesAreUtf8",
         {" i1 R4 <- MEM[R1+8]\u00C3\u00A9"},
         " i1 R4 <- MEM[R1+8]\xC3\x83\xC2\xA9\r\n"},
        {"Ascii", {" i1 A"}, " i1 A\r\n"},
        {"Utf16LeMark", {"\u00FF\u00FE\u00E9"}, "\xC3\xBF\xC3\xBE\xC3\xA9\r\n"},
        {"Utf16BeMark", {"\u00FE\u00FF\u00E9"}, "\xC3\xBE\xC3\xBF\xC3\xA9\r\n"},
        {"Utf8Mark", {"\u00EF\u00BB\u00BF\u00E9"}, "\xC3\xAF\xC2\xBB\xC2\xBF\xC3\xA9\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = EncodeProgramFile(c.lines, TextEncodingKind::Latin1);
        EXPECT_EQ(bytes, c.bytes);
        EXPECT_EQ(DecodeProgramFile(bytes).lines, c.lines);
    }
}

// For any lines without breaks, in any encoding, the written bytes read back
// as the same lines. The characters are drawn where the encodings' edges
// are: Latin-1's top, the marks' own characters, surrogate pairs.
TEST(EncodeProgramFile, WrittenLinesReadBackTheSame) {
    // CR and LF are left out because they would split a line. C3 followed by A9 makes Latin-1
    // bytes that are also UTF-8. U+FEFF may come first in a file, where its UTF-8 bytes equal the
    // mark, and U+2028 must not count as a break.
    const char32_t pool[] = {U'A', U' ',  U'0',   U'\0',  U'\t',  0x7F,    0x80,
                             0xA9, 0xBB,  0xBF,   0xC3,   0xE9,   0xEF,    0xFE,
                             0xFF, 0x152, 0x2028, 0xFEFF, 0xFFFD, 0x1F600, 0x10FFFF};
    // For a given seed mt19937 yields the same numbers with every standard library, and % keeps it
    // so where a distribution could differ, so a failure repeats.
    std::mt19937 random(15);
    for (int round = 0; round < 2000; ++round) {
        Lines lines(random() % 4);
        for (std::string& line : lines)
            for (auto length = random() % 6; length > 0; --length)
                AppendUtf8(line, pool[random() % std::size(pool)]);
        for (TextEncodingKind encoding :
             {TextEncodingKind::Utf8, TextEncodingKind::Utf8Bom, TextEncodingKind::Utf16LeBom,
              TextEncodingKind::Utf16BeBom, TextEncodingKind::Latin1}) {
            const std::string bytes = EncodeProgramFile(lines, encoding);
            ASSERT_EQ(DecodeProgramFile(bytes).lines, lines)
                << static_cast<int>(encoding) << " " << testing::PrintToString(bytes);
        }
    }
}

// Whatever the bytes, decoding ends with lines of well-formed UTF-8 that hold
// no line break; the sanitizer build watches for any stray access.
TEST(DecodeProgramFile, HostileBytes) {
    std::mt19937 random(20261216);
    // In the third input the CR bytes pair up into U+0D0D, which is no break, and one byte is left
    // over. The next three end inside a surrogate, a four-byte sequence and a two-byte sequence.
    std::vector<std::string> inputs = {
        std::string(10'000, 'x'),
        " i1 " + std::string(10'000, '\0'),
        "\xFF\xFE" + std::string(10'001, '\r'),
        "\xFE\xFF\xD8",
        "\xEF\xBB\xBF\xF0\x9F\x98",
        "\xC3",
        std::string(5'000, '\xC3') + "\r\n",
    };
    for (int i = 0; i < 200; ++i) {
        std::string bytes(random() % 300, '\0');
        for (char& b : bytes)
            b = static_cast<char>(random() % 256);
        // About a third of the random inputs get the UTF-16 mark and a third the UTF-8 mark, so
        // random bytes also reach the decoding of marked files.
        if (i % 3 == 1)
            bytes.insert(0, "\xFF\xFE");
        if (i % 3 == 2)
            bytes.insert(0, "\xEF\xBB\xBF");
        inputs.push_back(bytes);
    }
    for (const std::string& bytes : inputs) {
        ProgramFileText file = DecodeProgramFile(bytes);
        for (const std::string& line : file.lines) {
            EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
            EXPECT_TRUE(IsValidUtf8(line));
        }
    }
    // Plain ASCII comes back as one unchanged line; the random inputs were added behind it, so it
    // is still at index 0.
    EXPECT_EQ(DecodeProgramFile(inputs[0]).lines, Lines{inputs[0]});
}

// The memo keeps a Latin-1 file as it came and gives its lines as UTF-8; a
// line typed afterwards joins them as UTF-8, and each line reads the same
// whichever way the memo holds it.
TEST(MemoText, Latin1LinesReadAsUtf8AndTypedLinesJoinThem) {
    // CR LF is one break and the CR after it another, so the text has three lines with an empty
    // one in the middle.
    MemoText memo = MemoText::Split("R1 \xE9\r\n\r\xFF", true);
    ASSERT_TRUE(memo.Latin1());
    EXPECT_EQ(memo, (std::vector<std::string>{"R1 \u00E9", "", "\u00FF"}));
    // The stored bytes stay Latin-1 while comparisons see UTF-8, so a memo split from UTF-8 text
    // with other breaks equals this one.
    EXPECT_EQ(memo.Stored(0), "R1 \xE9");
    EXPECT_EQ(memo, MemoText::Split("R1 \u00E9\n\n\u00FF", false));

    // U+0150 has no Latin-1 byte, so the memo gives up Latin-1, and the lines it already held must
    // still read the same.
    memo.push_back("\u0150");
    EXPECT_FALSE(memo.Latin1());
    EXPECT_EQ(memo, (std::vector<std::string>{"R1 \u00E9", "", "\u00FF", "\u0150"}));
    memo.pop_back();
    memo.push_back("x");
    EXPECT_EQ(memo.back(), "x");
    EXPECT_EQ(memo.size(), 4U);
    // The memo has four lines, so index 4 is one past the last.
    EXPECT_THROW((void)memo.at(4), std::out_of_range);
    memo.clear();
    EXPECT_TRUE(memo.empty());
}

} // namespace
} // namespace tesmarin
