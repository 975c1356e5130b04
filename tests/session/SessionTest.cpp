#include "TestSession.h"
#include "chart/ChartText.h"
#include "model/Parser.h"
#include "model/TextCodec.h"
#include "session/DependencyAnalysis.h"
#include "tests/support/Utf16Bytes.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace tesmarin {
namespace {

using namespace std::string_literals;
using testing_support::Message;
using testing_support::MessageRecorder;
using testing_support::TestSession;
using testing_support::Utf16Bytes;
using Lines = std::vector<std::string>;

// The messages exactly as the student reads them.
namespace shown {
constexpr std::string_view ProgramFull = "Max. 8 utasítás vehető fel";
constexpr std::string_view MoveNeedsBoth = "Mozgatáshoz mindkét utasítást ki kell választani!";
constexpr std::string_view LineTooLong = "Az utasítás legfeljebb 59 karakter lehet";
constexpr std::string_view BadSymbol = "Helytelen szimbólum";
constexpr std::string_view BadOperation = "Nem megengedett művelet";
} // namespace shown

const Message Full{"HIBA", std::string(shown::ProgramFull)};
const Message NeedsBoth{"HIBA", std::string(shown::MoveNeedsBoth)};

Message Hiba(std::string_view text) {
    return {"HIBA", std::string(text)};
}

/// A program file's bytes: each line followed by CR LF.
std::string File(const Lines& lines) {
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// Four instructions with dependencies between them, valid in both machines.
const std::string A = "R1 <- R2 + R3";
const std::string B = "R4 <- R1 + R5";
const std::string C = "R6 <- R4 * R1";
const std::string D = "R7 <- R6 - R4";

class SessionTest : public testing::TestWithParam<SimKind> {
protected:
    void Type(const Lines& lines) {
        for (const std::string& line : lines)
            session.Insert(Utf8ToUtf16(line));
    }

    const ProgramStore& Store() const { return session.Store(); }
    const EditorState& Editor() const { return session.Editor(); }

    /// The stored instructions' texts in slot order.
    Lines Texts() const { return TextsOf(session); }
    static Lines TextsOf(const Session& of) {
        Lines texts;
        for (int k = 0; k < of.Store().instrCount; ++k)
            texts.push_back(of.Store().slots[k].text);
        return texts;
    }
    std::vector<int> Numbers() const {
        std::vector<int> numbers;
        for (int k = 0; k < Store().instrCount; ++k)
            numbers.push_back(Store().slots[k].number);
        return numbers;
    }
    std::vector<int> Columns() const {
        std::vector<int> columns;
        for (int k = 0; k < Store().instrCount; ++k)
            columns.push_back(Store().slots[k].column);
        return columns;
    }
    bool AnyLinks() const {
        for (const InstrRecord& rec : Store().slots)
            if (!rec.deps.empty())
                return true;
        return false;
    }
    /// The memo a program typed in order shows: " i1 " + first line, ...
    static Lines Numbered(const Lines& texts) {
        Lines lines;
        for (std::size_t k = 0; k < texts.size(); ++k)
            lines.push_back(NumberPart(static_cast<int>(k) + 1) + texts[k]);
        return lines;
    }
    void StepUntilComplete() {
        for (int i = 0; i < 50 && !session.RunComplete(); ++i)
            session.Step();
        ASSERT_TRUE(session.RunComplete());
    }

    MessageRecorder recorder;
    TestSession session{GetParam(), recorder};
};

// ---------------------------------------------------------------------------
// "Beilleszt" and "Töröl".

// The typed text is taken up to its first line break or NUL, where a file's
// line would end; a text that is empty there is refused as an empty line is.
TEST_P(SessionTest, InsertTakesTheTextUpToABreakOrNul) {
    const std::pair<std::u16string, std::string> cases[] = {
        {u"R1 <- R2 + R3\r\nR4 <- R1 + R5", "R1 <- R2 + R3"},
        {u"R1 <- R2 + R3\nR4", "R1 <- R2 + R3"},
        {u"R1 <- R2 + R3\rR4", "R1 <- R2 + R3"},
        {u"R1 <- R2 + R3\0junk\n"s, "R1 <- R2 + R3"},
        {u"R1 <- R2 + R3 \u0085", "R1 <- R2 + R3 \u0085"},
    };
    for (const auto& [text, stored] : cases) {
        session.ClearAll();
        session.Insert(text);
        ASSERT_EQ(Store().instrCount, 1) << testing::PrintToString(Utf16ToUtf8(text));
        EXPECT_EQ(Store().slots[0].text, NarrowText(Utf8ToUtf16(stored)));
        EXPECT_EQ(Editor().memoLines, Numbered({stored}));
    }
    MessageRecorder empty;
    TestSession refused(GetParam(), empty);
    refused.Insert(u"");
    refused.Insert(u"\nR1 <- R2 + R3");
    refused.Insert(u"\0R1 <- R2 + R3"s);
    EXPECT_EQ(refused.Store().instrCount, 0);
    ASSERT_EQ(empty.messages.size(), 3u);
    EXPECT_EQ(empty.messages[1], empty.messages[0]);
    EXPECT_EQ(empty.messages[2], empty.messages[0]);
}

// "Beilleszt" tells what of a stored line it did not read, as the student
// typed it (a character beyond Latin-1 included), and nothing for a refused
// line or for spaces alone.
TEST_P(SessionTest, InsertTellsTheEndItDidNotRead) {
    const struct {
        std::u16string typed;
        bool stored;
        std::string tail;
    } cases[] = {
        {u"R1 <- R2 + R3R4 <- R1 + R1", true, "R4 <- R1 + R1"},
        {u"R1 <- R2 + R3   ", true, ""},
        {u"R1 <- R2 + R3 → R9", true, "→ R9"},
        {u"R1 <- R2 + R3 x\nR4 <- R1 + R1", true, "x"},
        {u"R1 <- R2 / R3 R4", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.typed));
        session.ClearAll();
        const InsertResult result = session.Insert(c.typed);
        EXPECT_EQ(result.stored, c.stored);
        EXPECT_EQ(Store().instrCount, c.stored ? 1 : 0);
        EXPECT_EQ(result.ignoredTail, c.tail);
    }
}

// "Betölt" lists the stored lines whose end it did not read, by their line
// in the file, after the number part; a rejected line is only rejected.
TEST_P(SessionTest, LoadListsTheLinesWhoseEndWasNotRead) {
    const LoadReport report =
        session.Load(File({" i1 R1 <- R2 + R3R4 <- R1 + R1", " i2 R5 <- R1 + R1  ",
                           " i3 R1 <- R2 / R3 R4", " i4 R6 <- MEM[R1+4] + R2 ű"}));
    ASSERT_EQ(report.tails.size(), 2u);
    EXPECT_EQ(report.tails[0].line, 1);
    EXPECT_EQ(report.tails[0].text, "R4 <- R1 + R1");
    EXPECT_EQ(report.tails[1].line, 4);
    EXPECT_EQ(report.tails[1].text, "+ R2 ű");
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_EQ(report.errors[0].line, 3);
    EXPECT_EQ(Store().instrCount, 3);
}

TEST_P(SessionTest, NinthInstructionRefusedWhetherOrNotValid) {
    Lines eight;
    for (int k = 1; k <= 8; ++k)
        eight.push_back("R" + std::to_string(k) + " <- R2 + R3");
    Type(eight);
    ASSERT_EQ(Store().instrCount, 8);
    ASSERT_TRUE(recorder.messages.empty());

    session.Insert(u"R9 <- R1 + R1");
    session.Insert(u"nonsense");
    session.Insert(std::u16string(70, u'R'));
    EXPECT_EQ(recorder.messages, (std::vector<Message>{Full, Full, Full}));
    EXPECT_EQ(Store().instrCount, 8);
    EXPECT_EQ(Editor().memoLines, Numbered(eight));

    session.DeleteLast();
    session.Insert(u"R9 <- R1 + R1");
    EXPECT_EQ(recorder.messages.size(), 3u);
    ASSERT_EQ(Store().instrCount, 8);
    EXPECT_EQ(Store().slots[7].number, 8);
    EXPECT_EQ(Store().slots[7].column, 7);
    EXPECT_EQ(Store().slots[7].text, "R9 <- R1 + R1");
    EXPECT_EQ(Editor().memoLines.back(), " i8 R9 <- R1 + R1");
}

TEST_P(SessionTest, DeleteLastThenInsertReusesTheSlot) {
    Type({A, B, C});
    session.DeleteLast();
    EXPECT_EQ(Store().instrCount, 2);
    EXPECT_EQ(Editor().memoLines, Numbered({A, B}));
    EXPECT_EQ(Editor().listItems, Numbered({A, B}));

    Type({D});
    ASSERT_EQ(Store().instrCount, 3);
    EXPECT_EQ(Store().slots[2].number, 3);
    EXPECT_EQ(Store().slots[2].column, 2);
    EXPECT_EQ(Texts(), (Lines{A, B, D}));
    EXPECT_EQ(Editor().memoLines, Numbered({A, B, D}));
}

TEST_P(SessionTest, DeleteLastWithoutInstructionRemovesOnlyALeftOverMemoLine) {
    session.Load(File({" i1 nonsense", " i2 R1 <- R2 / R3"}));
    session.DetermineDependencies();
    ASSERT_EQ(Store().instrCount, 0);
    const std::size_t messages = recorder.messages.size();

    session.DeleteLast();
    EXPECT_EQ(Editor().memoLines, Lines{" i1 nonsense"});
    EXPECT_EQ(Store().instrCount, 0);
    EXPECT_TRUE(Editor().listItems.empty());
    EXPECT_TRUE(session.Run().depsReady);
    EXPECT_EQ(Editor().fileEncoding, TextEncodingKind::Utf8);
    EXPECT_EQ(recorder.messages.size(), messages);

    session.DeleteLast();
    session.DeleteLast();
    EXPECT_TRUE(Editor().memoLines.empty());
    EXPECT_EQ(Store().instrCount, 0);
}

// The reorder lists offer exactly the stored instructions after any mix of
// accepted lines, rejected lines and removals.
TEST_P(SessionTest, ListsFollowTheStoredInstructions) {
    const auto check = [&](const char* after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(Editor().listItems.size(), Store().instrCount);
        EXPECT_EQ(Editor().listItems, Numbered(Texts()));
    };
    Type({A, B});
    check("two typed");
    Type({"R1 <- R2 / R3"});
    check("a rejected line");
    session.DeleteLast();
    check("one removed");
    Type({C, D});
    session.DeleteLast();
    session.DeleteLast();
    session.DeleteLast();
    check("three removed");
    session.DeleteLast();
    session.DeleteLast();
    check("more removals than instructions");
}

TEST_P(SessionTest, ChosenItemThatIsRemovedIsUnchosen) {
    // Both lists keep a choice when the second is chosen first (its box asks
    // for both); a move would leave neither chosen.
    Type({A, B, C});
    session.ChooseMoveTo(2);
    session.ChooseMoveFrom(2);
    session.DeleteLast();
    EXPECT_EQ(Editor().moveFrom, -1);
    EXPECT_EQ(Editor().moveTo, -1);

    session.ChooseMoveTo(0);
    session.ChooseMoveFrom(1);
    session.DeleteLast();
    EXPECT_EQ(Editor().moveFrom, -1);
    EXPECT_EQ(Editor().moveTo, 0);
    EXPECT_EQ(recorder.messages, (std::vector<Message>(2, NeedsBoth)));
}

// "Töröl" after "Meghatároz": the analysis named the removed instruction, so
// it is forgotten with the run on it, and "Lépés" waits for a fresh one.
TEST_P(SessionTest, DeleteAfterAnalysisForgetsItAndTheRun) {
    for (int steps : {0, 2}) {
        SCOPED_TRACE(steps);
        session.ClearAll();
        Type({A, B, C});
        session.DetermineDependencies();
        ASSERT_FALSE(Store().slots[2].deps.empty());
        for (int k = 0; k < steps; ++k)
            session.Step();

        session.DeleteLast();
        EXPECT_EQ(session.Run().issuedCount, 0);
        EXPECT_EQ(session.Chart().ColumnCount(), 0);
        EXPECT_EQ(session.Chart().Number(0), "");
        EXPECT_EQ(Columns(), (std::vector<int>{0, 1}));
        EXPECT_EQ(Store().slots[0].stage, 0);
        EXPECT_EQ(Store().slots[1].stage, 0);
        EXPECT_TRUE(Store().slots[1].deps.empty());
        EXPECT_TRUE(Editor().depsLines.empty());
        EXPECT_FALSE(session.Run().depsReady);

        session.Step();
        EXPECT_EQ(session.Run().issuedCount, 0);
        session.DetermineDependencies();
        EXPECT_EQ(Editor().depsLines.size(), 2u);
        session.Step();
        EXPECT_EQ(session.Run().issuedCount, 1);
    }
}

// "Beilleszt" after "Meghatároz" does the same: the new instruction's
// dependencies are not known yet. A rejected line changes nothing.
TEST_P(SessionTest, InsertAfterAnalysisForgetsItAndTheRun) {
    Type({A, B});
    session.DetermineDependencies();
    session.Step();
    const Lines deps = Editor().depsLines;

    Type({"R1 <- R2 / R3"});
    EXPECT_EQ(Editor().depsLines, deps);
    EXPECT_TRUE(session.Run().depsReady);
    EXPECT_EQ(session.Run().issuedCount, 1);

    Type({C});
    EXPECT_TRUE(Editor().depsLines.empty());
    EXPECT_FALSE(session.Run().depsReady);
    EXPECT_EQ(session.Run().issuedCount, 0);
    EXPECT_EQ(session.Chart().ColumnCount(), 0);
    EXPECT_TRUE(Store().slots[1].deps.empty());
    session.Step();
    EXPECT_EQ(session.Run().issuedCount, 0);

    session.DetermineDependencies();
    EXPECT_EQ(Editor().depsLines.size(), 3u);
    EXPECT_FALSE(Store().slots[2].deps.empty());
}

// "Töröl" takes the memo's last line; the last instruction goes with it only
// when that line is the one it was loaded from.
TEST_P(SessionTest, DeleteAfterALoadRemovesInstructionsOnlyWithTheirOwnLines) {
    const Lines lines = {" i1 " + A, " i2 R1 <- R2 / R3", " i3 " + B, " i4 ", ""};
    session.Load(File(lines));
    ASSERT_EQ(Texts(), (Lines{A, B}));

    session.DeleteLast();
    session.DeleteLast();
    EXPECT_EQ(Editor().memoLines, (Lines{lines[0], lines[1], lines[2]}));
    EXPECT_EQ(Texts(), (Lines{A, B}));
    EXPECT_EQ(Editor().listItems.size(), 2u);

    session.DeleteLast();
    EXPECT_EQ(Editor().memoLines, (Lines{lines[0], lines[1]}));
    EXPECT_EQ(Texts(), Lines{A});

    session.DeleteLast();
    EXPECT_EQ(Editor().memoLines, Lines{lines[0]});
    EXPECT_EQ(Texts(), Lines{A});

    // A line typed after the load belongs to its instruction again.
    Type({C});
    session.DeleteLast();
    EXPECT_EQ(Texts(), Lines{A});
    session.DeleteLast();
    EXPECT_TRUE(Editor().memoLines.empty());
    EXPECT_TRUE(Texts().empty());
    EXPECT_TRUE(Editor().listItems.empty());
}

// Lines a full program never read go first, one per "Töröl".
TEST_P(SessionTest, DeleteAfterALoadOfTwelveLinesTakesTheUnreadLinesFirst) {
    Lines lines;
    for (int k = 1; k <= 12; ++k)
        lines.push_back(NumberPart(k) + "R" + std::to_string(k) + " <- R1 + R2");
    session.Load(File(lines));
    for (int k = 0; k < 4; ++k)
        session.DeleteLast();
    EXPECT_EQ(Editor().memoLines.size(), 8u);
    EXPECT_EQ(Store().instrCount, 8);
    session.DeleteLast();
    EXPECT_EQ(Editor().memoLines.size(), 7u);
    EXPECT_EQ(Store().instrCount, 7);
    EXPECT_EQ(Texts().back(), "R7 <- R1 + R2");
}

// A typed character beyond Latin-1 never becomes a letter of the language.
TEST_P(SessionTest, TypedCharacterBeyondLatin1IsRejected) {
    session.Insert(u"\u01521 <- R2 + R3");
    EXPECT_EQ(recorder.messages, (std::vector<Message>{Hiba(shown::BadSymbol)}));
    EXPECT_EQ(Store().instrCount, 0);
    EXPECT_TRUE(Editor().memoLines.empty());
}

// The limit counts characters of the narrowed text, not bytes of UTF-8.
TEST_P(SessionTest, TypedLineLengthCountsCharacters) {
    const std::u16string longest = u"R1 <- R2 + R3 " + std::u16string(45, u'\u00E9');
    ASSERT_EQ(longest.size(), 59u);
    session.Insert(longest);
    EXPECT_TRUE(recorder.messages.empty());
    ASSERT_EQ(Store().instrCount, 1);
    EXPECT_EQ(Editor().memoLines, Lines{" i1 " + Utf16ToUtf8(longest)});

    session.Insert(longest + u"\u00E9");
    EXPECT_EQ(recorder.messages, (std::vector<Message>{Hiba(shown::LineTooLong)}));
    EXPECT_EQ(Store().instrCount, 1);
}

// ---------------------------------------------------------------------------
// Reordering.

TEST_P(SessionTest, MoveFourthInFrontOfSecond) {
    Type({A, B, C, D});
    session.DetermineDependencies();
    ASSERT_TRUE(AnyLinks());
    ASSERT_FALSE(Editor().depsLines.empty());

    session.ChooseMoveFrom(3);
    session.ChooseMoveTo(1);
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(Editor().memoLines, (Lines{" i1 " + A, " i2 " + D, " i3 " + B, " i4 " + C}));
    EXPECT_EQ(Editor().listItems, Editor().memoLines);
    EXPECT_EQ(Texts(), (Lines{A, D, B, C}));
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 4, 2, 3}));
    EXPECT_EQ(Columns(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(AnyLinks());
    EXPECT_TRUE(Editor().depsLines.empty());
    EXPECT_FALSE(session.Run().depsReady);
    // The lists choose nothing, as at the start.
    EXPECT_EQ(Editor().moveFrom, -1);
    EXPECT_EQ(Editor().moveTo, -1);
}

// X in front of Y, in the memo and the records alike: an upward move lands at
// Y, a downward one at Y - 1.
TEST_P(SessionTest, MoveOrders) {
    struct Case {
        int from, to;
        Lines order;
    };
    const Case cases[] = {
        {3, 1, {A, D, B, C}}, {3, 0, {D, A, B, C}}, {2, 1, {A, C, B, D}}, {1, 0, {B, A, C, D}},
        {0, 2, {B, A, C, D}}, {0, 3, {B, C, A, D}}, {1, 3, {A, C, B, D}}, {1, 2, {A, B, C, D}},
        {2, 2, {A, B, C, D}}, {0, 0, {A, B, C, D}}, {3, 3, {A, B, C, D}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("move " + std::to_string(c.from) + " in front of " + std::to_string(c.to));
        MessageRecorder messages;
        TestSession s(GetParam(), messages);
        for (const std::string& line : {A, B, C, D})
            s.Insert(Utf8ToUtf16(line));
        s.DetermineDependencies();
        s.ChooseMoveFrom(c.from);
        s.ChooseMoveTo(c.to);
        EXPECT_TRUE(messages.messages.empty());
        EXPECT_EQ(s.Editor().memoLines, Numbered(c.order));
        EXPECT_EQ(s.Editor().listItems, Numbered(c.order));
        Lines texts;
        for (int k = 0; k < 4; ++k) {
            texts.push_back(s.Store().slots[k].text);
            EXPECT_EQ(s.Store().slots[k].column, k);
            EXPECT_TRUE(s.Store().slots[k].deps.empty());
        }
        EXPECT_EQ(texts, c.order);
        EXPECT_TRUE(s.Editor().depsLines.empty());
        EXPECT_FALSE(s.Run().depsReady);
    }
}

// After a move the lists show the new order and no choice, so a second
// move takes two new choices, which mean what the lists show.
TEST_P(SessionTest, ListsAfterAMoveShowTheNewOrder) {
    Type({A, B, C, D});
    session.ChooseMoveFrom(3);
    session.ChooseMoveTo(1);
    ASSERT_EQ(Editor().listItems, Numbered({A, D, B, C}));
    // The first list's choice went with the move: its old position now
    // holds another instruction, which a choice in the second list alone
    // does not move.
    session.ChooseMoveTo(0);
    EXPECT_EQ(recorder.messages, std::vector<Message>{NeedsBoth});
    EXPECT_EQ(Texts(), (Lines{A, D, B, C}));
    session.ChooseMoveFrom(1);
    session.ChooseMoveTo(0);
    EXPECT_EQ(Texts(), (Lines{D, A, B, C}));
    EXPECT_EQ(Editor().listItems, Numbered({D, A, B, C}));
    EXPECT_EQ(Numbers(), (std::vector<int>{4, 1, 2, 3}));
}

TEST_P(SessionTest, MoveNeedsBothChoices) {
    Type({A, B, C});
    session.DetermineDependencies();
    const Lines memo = Editor().memoLines.Lines();
    const Lines deps = Editor().depsLines;
    const auto unchanged = [&] {
        EXPECT_EQ(Editor().memoLines, memo);
        EXPECT_EQ(Editor().listItems, memo);
        EXPECT_EQ(Texts(), (Lines{A, B, C}));
        EXPECT_EQ(Editor().depsLines, deps);
        EXPECT_TRUE(session.Run().depsReady);
        EXPECT_TRUE(AnyLinks());
    };

    session.ChooseMoveTo(1);
    EXPECT_EQ(recorder.messages, std::vector<Message>{NeedsBoth});
    EXPECT_EQ(Editor().moveTo, 1);
    unchanged();

    session.ChooseMoveFrom(2);
    session.ChooseMoveTo(-1);
    EXPECT_EQ(recorder.messages.size(), 2u);
    unchanged();

    session.ChooseMoveFrom(-1);
    session.ChooseMoveTo(0);
    EXPECT_EQ(recorder.messages.size(), 3u);
    unchanged();

    // Items past the lists' end are no choice.
    session.ChooseMoveFrom(3);
    session.ChooseMoveTo(0);
    session.ChooseMoveFrom(0);
    session.ChooseMoveTo(5);
    EXPECT_EQ(recorder.messages, (std::vector<Message>(5, NeedsBoth)));
    unchanged();
}

// "Kilépés" asks only when the memo holds work no save or load has seen.
TEST_P(SessionTest, UnsavedProgramIsWhatNoSaveOrLoadHasSeen) {
    EXPECT_FALSE(session.ProgramUnsaved()); // nothing typed
    Type({A, B, C});
    EXPECT_TRUE(session.ProgramUnsaved());
    session.MarkSaved();
    EXPECT_FALSE(session.ProgramUnsaved());
    // Analysing, running and clearing the run change no line.
    session.DetermineDependencies();
    session.RunToEnd();
    session.ClearResult();
    EXPECT_FALSE(session.ProgramUnsaved());
    // A move in front of itself changes nothing; a real move does.
    session.ChooseMoveFrom(1);
    session.ChooseMoveTo(1);
    EXPECT_FALSE(session.ProgramUnsaved());
    session.ChooseMoveFrom(2);
    session.ChooseMoveTo(0);
    EXPECT_TRUE(session.ProgramUnsaved());
    session.MarkSaved();
    session.Undo();
    EXPECT_TRUE(session.ProgramUnsaved());
    // A loaded file is saved as it stands, rejected lines and all.
    session.Load(File({" i1 " + A, " i2 nonsense"}));
    EXPECT_FALSE(session.ProgramUnsaved());
    session.DeleteLast();
    EXPECT_TRUE(session.ProgramUnsaved());
    // An empty memo holds nothing to lose.
    session.ClearAll();
    EXPECT_FALSE(session.ProgramUnsaved());
    session.Insert(u"nonsense"); // refused: nothing typed
    EXPECT_FALSE(session.ProgramUnsaved());
}

TEST_P(SessionTest, LoadAndClearAllUnchooseBothItems) {
    Type({A, B, C});
    session.ChooseMoveFrom(2);
    session.ChooseMoveTo(2);
    session.Load(File({" i1 " + A, " i2 " + B}));
    EXPECT_EQ(Editor().moveFrom, -1);
    EXPECT_EQ(Editor().moveTo, -1);
    session.ChooseMoveTo(0);
    EXPECT_EQ(recorder.messages, std::vector<Message>{NeedsBoth});

    session.ChooseMoveFrom(1);
    session.ClearAll();
    Type({A, B});
    session.ChooseMoveTo(0);
    EXPECT_EQ(recorder.messages, (std::vector<Message>{NeedsBoth, NeedsBoth}));
    EXPECT_EQ(Texts(), (Lines{A, B}));
}

TEST_P(SessionTest, MoveDuringARunClearsTheRun) {
    Type({A, B, C});
    session.DetermineDependencies();
    session.Step();
    session.Step();
    session.ChooseMoveFrom(2);
    session.ChooseMoveTo(0);
    EXPECT_EQ(session.Run().issuedCount, 0);
    EXPECT_EQ(session.Chart().ColumnCount(), 0);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Store().slots[k].stage, 0);
    EXPECT_EQ(Columns(), (std::vector<int>{0, 1, 2}));
    // Stepping waits for the analysis again.
    session.Step();
    EXPECT_EQ(session.Run().issuedCount, 0);
}

// ---------------------------------------------------------------------------
// Program files.

TEST_P(SessionTest, SaveThenLoadByteForByte) {
    Type({A, "R4 <- MEM[R1+8]", "MEM[R1-4] <- R4"});
    const std::string bytes = session.SaveBytes();
    EXPECT_EQ(bytes, " i1 R1 <- R2 + R3\r\n i2 R4 <- MEM[R1+8]\r\n i3 MEM[R1-4] <- R4\r\n");

    MessageRecorder messages;
    TestSession loaded(GetParam(), messages);
    LoadReport report = loaded.Load(bytes);
    EXPECT_TRUE(report.errors.empty());
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(loaded.Editor().memoLines, Editor().memoLines);
    EXPECT_EQ(loaded.Editor().listItems, (Lines{" i1 ", " i2 ", " i3 "}));
    ASSERT_EQ(loaded.Store().instrCount, 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(loaded.Store().slots[k].number, k + 1);
        EXPECT_EQ(loaded.Store().slots[k].text, Store().slots[k].text);
    }
    EXPECT_EQ(loaded.SaveBytes(), bytes);
}

// A file is written back in the encoding and with the mark it was read with.
TEST_P(SessionTest, FilesAreWrittenBackAsRead) {
    struct Case {
        const char* name;
        std::string bytes;
        TextEncodingKind encoding;
    };
    const Case cases[] = {
        {"utf-8 mark", "\xEF\xBB\xBF i1 R1 <- R2 + R3 \xC3\xA9\r\n i2 R4 <- R1 * 2\r\n",
         TextEncodingKind::Utf8Bom},
        {"utf-16 le", Utf16Bytes(u" i1 R1 <- R2 + R3 \u00E9\r\n i2 R4 <- R1 * 2\r\n", false),
         TextEncodingKind::Utf16LeBom},
        {"utf-16 be", Utf16Bytes(u" i1 R1 <- R2 + R3 \u00E9\r\n i2 R4 <- R1 * 2\r\n", true),
         TextEncodingKind::Utf16BeBom},
        {"latin-1", " i1 R1 <- R2 + R3 \xE9\r\n i2 R4 <- R1 * 2\r\n", TextEncodingKind::Latin1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder messages;
        TestSession s(GetParam(), messages);
        LoadReport report = s.Load(c.bytes);
        EXPECT_TRUE(report.errors.empty());
        EXPECT_EQ(s.Editor().memoLines, (Lines{" i1 R1 <- R2 + R3 \u00E9", " i2 R4 <- R1 * 2"}));
        ASSERT_EQ(s.Store().instrCount, 2);
        EXPECT_EQ(s.Store().slots[0].text, "R1 <- R2 + R3 \xE9");
        EXPECT_EQ(s.Editor().fileEncoding, c.encoding);
        EXPECT_EQ(s.SaveBytes(), c.bytes);

        // A line typed after loading is saved in the same encoding.
        s.Insert(u"R5 <- R4 - R1");
        const std::string saved = s.SaveBytes();
        EXPECT_EQ(DecodeProgramFile(saved).encoding, c.encoding);
        EXPECT_EQ(DecodeProgramFile(saved).lines.back(), " i3 R5 <- R4 - R1");
    }
}

TEST_P(SessionTest, TypedProgramIsSavedAsUtf8WithoutMark) {
    session.Insert(u"R1 <- R2 + R3 \u00E9");
    EXPECT_EQ(session.SaveBytes(), " i1 R1 <- R2 + R3 \xC3\xA9\r\n");

    session.Load(Utf16Bytes(u" i1 R1 <- R2 + R3\r\n", false));
    ASSERT_EQ(Editor().fileEncoding, TextEncodingKind::Utf16LeBom);
    session.ClearAll();
    EXPECT_EQ(session.SaveBytes(), "");
    session.Insert(u"R1 <- R2 + R3 \u00E9");
    EXPECT_EQ(session.SaveBytes(), " i1 R1 <- R2 + R3 \xC3\xA9\r\n");
}

// The fault a student met: a Latin-1 file emptied, then a typed line whose
// Latin-1 bytes happen to be UTF-8. The save is UTF-8, so the line comes back as typed.
TEST_P(SessionTest, TypedLineInALatin1FileComesBackAsTyped) {
    session.Load(" i1 R1 <- R2 + R3 \xE9\r\n");
    ASSERT_EQ(Editor().fileEncoding, TextEncodingKind::Latin1);
    session.DeleteLast();
    session.Insert(u"R4 <- MEM[R1+8]\u00C3\u00A9");
    ASSERT_EQ(Editor().memoLines, (Lines{" i1 R4 <- MEM[R1+8]\u00C3\u00A9"}));
    const std::string bytes = session.SaveBytes();
    EXPECT_EQ(DecodeProgramFile(bytes).encoding, TextEncodingKind::Utf8);
    MessageRecorder messages;
    TestSession loaded(GetParam(), messages);
    loaded.Load(bytes);
    EXPECT_EQ(loaded.Editor().memoLines, Editor().memoLines);
}

// Whatever was loaded, typed, deleted or cleared, a saved file loads back to
// the same program memo: random files (any mark, Latin-1, UTF-8, stray bytes,
// program lines) and random typing, after every operation.
TEST_P(SessionTest, SavedFileAlwaysLoadsBackToTheSameMemo) {
    const std::string pieces[] = {
        " i1 " + A, " i2 " + B,     " i3 " + C,     "\r\n", "\n",   "\r",
        "\xE9",     "\xC3\xA9",     "\xC3",         "\xFF", "\xFE", "\xEF\xBB\xBF",
        "\0",       "\xE2\x80\xA8", "\xED\xA0\x80", "x",
    };
    const std::string marks[] = {"", "", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
    const std::u16string typed[] = {
        Utf8ToUtf16(A),
        Utf8ToUtf16(B),
        u"R4 <- MEM[R1+8]\u00C3\u00A9",
        u"R1 <- R2 + R3\u00FF\u00FE",
        u"R1 <- R2\r\nR3",
        u"R1 <- R2 + R3\0\u00E9",
        u"\u0152",
        u"R5 <- R1 \u00EF\u00BB\u00BF",
    };
    std::mt19937 random(1215);
    for (int round = 0; round < 300; ++round) {
        for (int op = 0; op < 8; ++op) {
            switch (random() % 6) {
            case 0:
            case 1: {
                std::string bytes = marks[random() % std::size(marks)];
                for (auto n = random() % 8; n > 0; --n)
                    bytes += pieces[random() % std::size(pieces)];
                session.Load(bytes);
                break;
            }
            case 2:
            case 3:
                session.Insert(typed[random() % std::size(typed)]);
                break;
            case 4:
                session.DeleteLast();
                break;
            case 5:
                session.ClearAll();
                break;
            }
            const std::string saved = session.SaveBytes();
            MessageRecorder messages;
            TestSession loaded(GetParam(), messages);
            loaded.Load(saved);
            ASSERT_EQ(loaded.Editor().memoLines, Editor().memoLines)
                << testing::PrintToString(saved);
        }
    }
}

TEST_P(SessionTest, RejectedFileLinesStayInTheMemo) {
    const Lines lines = {A, "", " i2", " i3 ", " i4 " + B, " i5 \u0152" + A.substr(1)};
    LoadReport report = session.Load(File(lines));
    // The window shows the report; the load itself shows nothing.
    EXPECT_TRUE(recorder.messages.empty());
    ASSERT_EQ(report.errors.size(), 5u);
    const int rejected[] = {1, 2, 3, 4, 6};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(report.errors[i].line, rejected[i]);
        EXPECT_EQ(report.errors[i].message, shown::BadSymbol);
    }
    EXPECT_EQ(Editor().memoLines, lines);
    EXPECT_EQ(Texts(), Lines{B});
    EXPECT_EQ(Numbers(), std::vector<int>{1});
    EXPECT_EQ(Editor().listItems, Lines{" i1 "});
    EXPECT_EQ(session.SaveBytes(), File(lines));
}

TEST_P(SessionTest, LoadedLineLengthAfterTheNumberPart) {
    const std::string longest = A + std::string(46, ' ');
    ASSERT_EQ(longest.size(), 59u);
    const std::string accents = "R1 <- R2 + R3 " + [] {
        std::string s;
        for (int i = 0; i < 45; ++i)
            s += "\u00E9";
        return s;
    }();
    LoadReport report = session.Load(
        File({" i1 " + longest, " i2 " + longest + "x", " i3 " + accents, " i4 " + accents + "x"}));
    EXPECT_EQ(Texts().size(), 2u);
    ASSERT_EQ(report.errors.size(), 2u);
    EXPECT_EQ(report.errors[0].line, 2);
    EXPECT_EQ(report.errors[0].message, shown::LineTooLong);
    EXPECT_EQ(report.errors[1].line, 4);
    EXPECT_EQ(report.errors[1].message, shown::LineTooLong);
    EXPECT_TRUE(recorder.messages.empty());
}

// A loaded line's verdict is the parser's of the whole line after its number
// part, however long the line and whatever characters it holds: lines around
// the length limit built of instructions, letters of one to four UTF-8 bytes
// and junk, with tails up to thousands of characters.
TEST_P(SessionTest, LoadedLineVerdictIsTheWholeLinesAtAnyLength) {
    const std::string pieces[] = {"R1 <- R2 + R3", " ",  "x",  "\u00E9", "\u0150",   "\U0001F600",
                                  "\xFF",          "\0", "R7", "+",      "MEM[R1+8]"};
    std::mt19937 random(64);
    for (int round = 0; round < 1500; ++round) {
        std::string line = " i1 ";
        const auto target = 50 + random() % 30;
        while (line.size() < target)
            line += pieces[random() % std::size(pieces)];
        if (random() % 4 == 0)
            line += std::string(random() % 5000, "ab\xC3"[random() % 3]);
        const LoadReport report = session.Load(line + "\r\n");
        // The file as the load reads it: Latin-1 when its bytes are no UTF-8.
        const std::string shown = session.Editor().memoLines.at(0);
        std::string narrowed = NarrowText(Utf8ToUtf16(shown));
        narrowed.erase(0, 4);
        ProgramStore store;
        const ParseResult whole = SyntaxCheck(GetParam(), store, narrowed);
        ASSERT_EQ(report.errors.empty(), whole.accepted) << testing::PrintToString(line);
        if (!whole.accepted) {
            ASSERT_EQ(report.errors.at(0).message, whole.message) << testing::PrintToString(line);
        }
    }
}

// A link carries the program alone: the stored instructions' lines as "Ment"
// writes them, the rejected and unread lines left out, in the file's
// encoding; loaded, it gives the same instructions with no error. Random
// files, typing, deleting and moving, after every operation.
TEST_P(SessionTest, ProgramBytesLoadBackToTheStoredInstructions) {
    const std::string pieces[] = {
        " i1 " + A, " i2 " + B, " i3 " + C, " i4 " + D, " i9 " + D + "\xE9",
        "\r\n",     "\n",       "junk\r\n", "\xE9",     "\xC3\xA9"};
    const std::string marks[] = {"", "", "\xEF\xBB\xBF", "\xFF\xFE"};
    std::mt19937 random(2024);
    for (int round = 0; round < 200; ++round) {
        for (int op = 0; op < 6; ++op) {
            switch (random() % 5) {
            case 0:
            case 1: {
                std::string bytes = marks[random() % std::size(marks)];
                for (auto n = random() % 24; n > 0; --n)
                    bytes += pieces[random() % std::size(pieces)];
                session.Load(bytes);
                break;
            }
            case 2:
                Type({std::vector<std::string>{A, B, C, D}[random() % 4]});
                break;
            case 3:
                session.DeleteLast();
                break;
            case 4:
                session.ChooseMoveFrom(static_cast<int>(random() % 4));
                session.ChooseMoveTo(static_cast<int>(random() % 4));
                break;
            }
            const std::string program = session.ProgramBytes();
            MessageRecorder messages;
            TestSession loaded(GetParam(), messages);
            const LoadReport report = loaded.Load(program);
            ASSERT_TRUE(report.errors.empty()) << testing::PrintToString(program);
            ASSERT_EQ(TextsOf(loaded), Texts()) << testing::PrintToString(program);
            ASSERT_EQ(loaded.Editor().memoLines.size(),
                      static_cast<std::size_t>(Store().instrCount));
            ASSERT_EQ(loaded.ProgramBytes(), program);
        }
    }
}

TEST_P(SessionTest, ProgramBytesOfALoadedFileKeepItsEncoding) {
    session.Load(Utf16Bytes(u" i1 R1 <- R2 + R3\r\nnem\r\n", false));
    EXPECT_EQ(session.ProgramBytes(), Utf16Bytes(u" i1 R1 <- R2 + R3\r\n", false));
    session.Load(" i1 R1 <- R2 + R3 \xE9\r\n\xE9\r\n");
    EXPECT_EQ(session.ProgramBytes(), " i1 R1 <- R2 + R3 \xE9\r\n");
}

TEST_P(SessionTest, LoadReplacesTheShownProgram) {
    Type({A, B, C});
    session.ChooseMoveFrom(1);
    session.Load(File({" i1 " + D}));
    EXPECT_EQ(Texts(), Lines{D});
    EXPECT_EQ(Numbers(), std::vector<int>{1});
    EXPECT_EQ(Columns(), std::vector<int>{0});
    EXPECT_EQ(Editor().memoLines, Lines{" i1 " + D});
    EXPECT_EQ(Editor().listItems, Lines{" i1 "});
    EXPECT_EQ(Editor().moveFrom, -1);
}

TEST_P(SessionTest, TwelveLinesStoreEightAndTellOnce) {
    Lines lines;
    for (int k = 1; k <= 12; ++k)
        lines.push_back(NumberPart(k) + "R" + std::to_string(k) + " <- R1 + R2");
    LoadReport report = session.Load(File(lines));
    ASSERT_EQ(Store().instrCount, 8);
    EXPECT_EQ(Texts().back(), "R8 <- R1 + R2");
    EXPECT_EQ(Editor().memoLines, lines);
    EXPECT_EQ(Editor().listItems.size(), 8u);
    EXPECT_TRUE(recorder.messages.empty());
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_EQ(report.errors[0].line, 9);
    EXPECT_EQ(report.errors[0].message, shown::ProgramFull);
    EXPECT_EQ(report.stoppedAt, 9);

    // With a rejected line among them the limit is met one line later, and
    // it is reported after the rejected line.
    lines[1] = " i2 R2 <- R1 / R2";
    report = session.Load(File(lines));
    ASSERT_EQ(Store().instrCount, 8);
    EXPECT_EQ(Texts().back(), "R9 <- R1 + R2");
    ASSERT_EQ(report.errors.size(), 2u);
    EXPECT_EQ(report.errors[0].line, 2);
    EXPECT_EQ(report.errors[0].message, shown::BadOperation);
    EXPECT_EQ(report.errors[1].line, 10);
    EXPECT_EQ(report.errors[1].message, shown::ProgramFull);
    EXPECT_EQ(report.stoppedAt, 10);
}

TEST_P(SessionTest, ExactlyEightLinesNeedNoBox) {
    Lines lines;
    for (int k = 1; k <= 8; ++k)
        lines.push_back(NumberPart(k) + A);
    LoadReport report = session.Load(File(lines));
    EXPECT_EQ(Store().instrCount, 8);
    EXPECT_TRUE(report.errors.empty());
    EXPECT_FALSE(report.stoppedAt);
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_P(SessionTest, LoadClearsDependenciesAndTheRun) {
    Type({A, B, C});
    session.DetermineDependencies();
    session.Step();
    session.Load(File({" i1 " + A, " i2 " + B}));
    EXPECT_FALSE(session.Run().depsReady);
    EXPECT_TRUE(Editor().depsLines.empty());
    EXPECT_FALSE(AnyLinks());
    EXPECT_EQ(session.Run().issuedCount, 0);
    EXPECT_EQ(session.Chart().ColumnCount(), 0);
    EXPECT_EQ(session.Chart().Number(0), "");
    session.Step();
    EXPECT_EQ(session.Run().issuedCount, 0);
}

TEST_P(SessionTest, EveryLineEndEndsALine) {
    session.Load(" i1 " + A + "\r i2 " + B + "\n i3 " + C + "\r\n i4 " + D);
    EXPECT_EQ(Texts(), (Lines{A, B, C, D}));
    EXPECT_EQ(Editor().memoLines.size(), 4u);
}

// Lines a load rejected leave the memo at the next move, so memo and records
// agree again.
TEST_P(SessionTest, MoveAfterLoadDropsRejectedLines) {
    session.Load(File({" i1 " + A, " i2 R1 <- R2 / R3", " i2 " + B, " i3 " + C}));
    ASSERT_EQ(Editor().memoLines.size(), 4u);
    session.ChooseMoveFrom(2);
    session.ChooseMoveTo(0);
    EXPECT_EQ(Editor().memoLines, Numbered({C, A, B}));
    EXPECT_EQ(Editor().listItems, Numbered({C, A, B}));
    EXPECT_EQ(Texts(), (Lines{C, A, B}));
}

// ---------------------------------------------------------------------------
// "Eredmény törlése" and "Mindent töröl".

TEST_P(SessionTest, ClearResultLetsTheSameRunBeSteppedAgain) {
    Type({A, B, C});
    session.DetermineDependencies();
    StepUntilComplete();
    const Lines chart = RenderChartRows(session.Chart(), 3);
    const Lines deps = Editor().depsLines;

    session.ClearResult();
    EXPECT_EQ(session.Run().issuedCount, 0);
    EXPECT_EQ(session.Chart().ColumnCount(), 0);
    EXPECT_EQ(Columns(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(session.Run().depsReady);
    EXPECT_EQ(Editor().depsLines, deps);
    EXPECT_TRUE(AnyLinks());

    StepUntilComplete();
    EXPECT_EQ(RenderChartRows(session.Chart(), 3), chart);
}

// The dependency memo is written when first looked at: looked at only after a
// whole run, it reads as the analysis of the program that was run.
TEST_P(SessionTest, MemoFirstLookedAtAfterARunIsTheProgramsAnalysis) {
    Type({A, B, C, D});
    session.DetermineDependencies();
    StepUntilComplete();
    ProgramStore copy = Store();
    RunState run;
    const Lines analysis = AnalyzeDependencies(GetParam(), copy, run);
    EXPECT_EQ(Editor().depsLines, analysis);
    EXPECT_EQ(analysis.size(), 4u);
}

TEST_P(SessionTest, ClearAllEmptiesEverything) {
    session.Load("\xEF\xBB\xBF" + File({" i1 " + A, " i2 " + B, "bad"}));
    session.DetermineDependencies();
    session.Step();
    session.ChooseMoveFrom(1);
    session.ClearAll();
    EXPECT_EQ(Store().instrCount, 0);
    EXPECT_EQ(session.Run().issuedCount, 0);
    EXPECT_FALSE(session.Run().depsReady);
    EXPECT_FALSE(AnyLinks());
    EXPECT_EQ(session.Chart().ColumnCount(), 0);
    EXPECT_TRUE(Editor().memoLines.empty());
    EXPECT_TRUE(Editor().depsLines.empty());
    EXPECT_TRUE(Editor().listItems.empty());
    EXPECT_EQ(Editor().moveFrom, -1);
    EXPECT_EQ(Editor().moveTo, -1);
    EXPECT_EQ(Editor().fileEncoding, TextEncodingKind::Utf8);

    Type({C});
    EXPECT_EQ(Store().slots[0].number, 1);
    EXPECT_EQ(Editor().memoLines, Lines{" i1 " + C});
}

// ---------------------------------------------------------------------------
// Hostile input: whatever a file or the edit box holds, the session stays
// within its slots and its lists agree with the store.

TEST_P(SessionTest, HostileFilesAndLines) {
    std::mt19937 random(64);
    std::vector<std::string> files = {
        " i1 R1 <- R2 + R3\0\0\r\n i2 \0R1 <- R2\r\n"s,
        std::string(4'000, '\0'),
        Utf16Bytes(u" i1 R1 <- R2 + R3\r\n", false) + "\x0D",
        Utf16Bytes(u" i1 R1 <- R2 + R3\r\n", true) + '\0',
        "\xFE\xFF\xD8\x00\x00R"s,
        " i1 R1 <- R2 + R3 \xC3\r\n i2 \xED\xA0\x80R1 <- R2 + R3\r\n \xF4\x90\x80\x80",
        std::string(10'000, 'R') + "\r\n" + " i1 " + std::string(10'000, '1'),
        File(Lines(20, " i1 " + A)),
    };
    for (int i = 0; i < 100; ++i) {
        std::string bytes(random() % 400, '\0');
        for (char& b : bytes)
            b = static_cast<char>(random() % 256);
        files.push_back(bytes);
    }
    for (const std::string& bytes : files) {
        LoadReport report = session.Load(bytes);
        ASSERT_LE(Store().instrCount, MaxInstructions);
        EXPECT_EQ(Editor().listItems.size(), Store().instrCount);
        for (const LineError& error : report.errors) {
            EXPECT_GE(error.line, 1);
            EXPECT_FALSE(error.message.empty());
        }
        for (int k = 0; k < Store().instrCount; ++k)
            EXPECT_LE(Store().slots[k].text.size(), MaxLineLength);
        session.DetermineDependencies();
        session.Step();
        session.ChooseMoveFrom(Store().instrCount - 1);
        session.ChooseMoveTo(0);
        const std::string saved = session.SaveBytes();
        session.Load(saved);
        EXPECT_EQ(session.SaveBytes(), saved);
    }
    // The 10,000-character lines are refused for their length.
    session.Load(files[6]);
    ASSERT_EQ(session.Store().instrCount, 0);

    session.ClearAll();
    session.Insert(u"R1 <- R2 + R3\0junk"s);
    session.Insert(u"\xD800\xDFFF\xDC00");
    session.Insert(std::u16string(10'000, u'\u0152'));
    session.Insert(std::u16string(10'000, u'\0'));
    EXPECT_LE(Store().instrCount, 1);
    EXPECT_EQ(Editor().listItems.size(), Store().instrCount);
}

INSTANTIATE_TEST_SUITE_P(BothMachines, SessionTest,
                         testing::Values(SimKind::Varnel, SimKind::Moskar), [](const auto& test) {
                             return test.param == SimKind::Varnel ? "Varnel" : "Moskar";
                         });

} // namespace
} // namespace tesmarin
