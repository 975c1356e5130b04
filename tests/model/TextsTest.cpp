#include "model/Texts.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace tesmarin {
namespace {

// The check that ties a limit's message to its constant must see the number
// itself, not a piece of a longer one.
TEST(StatesNumber, FindsTheNumberOnlyAsAWholeNumber) {
    struct Case {
        std::string_view text;
        long long number;
        bool states;
    };
    const Case cases[] = {
        {"legfeljebb 59 karakter", 59, true},
        {"legfeljebb 59 karakter", 60, false},
        {"legfeljebb 59 karakter", 5, false},
        {"1 és 10000 közötti", 10000, true},
        {"1 és 10000 közötti", 1000, false},
        {"1 és 10000 közötti", 1, true},
        {"Max. 8 utasítás", 8, true},
        {"300", 300, true},
        {"3000", 300, false},
        {"", 0, false},
        {"x0y", 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatesNumber(c.text, c.number), c.states) << c.text << " / " << c.number;
}

/// The argument numbers a template fills in ("%1".."%9"); an article's
/// "%A<n>" and a percent sign's "%%" are not among them.
std::multiset<char> Placeholders(std::string_view text) {
    std::multiset<char> numbers;
    for (std::size_t at = 0; at + 1 < text.size(); ++at) {
        if (text[at] != '%')
            continue;
        const char next = text[at + 1];
        if (next >= '1' && next <= '9')
            numbers.insert(next);
        ++at; // "%%" and "%A" are read as one unit
    }
    return numbers;
}

// Texts that read the same in both languages because they are names or the
// machine's notation, not words of either language.
constexpr TextId SharedOnPurpose[] = {
    TextId::AppCaption,
    TextId::Program,
    TextId::SpokenProgramMemo,
    TextId::Forwarding,
    TextId::StatCpi,
    TextId::NoFigure,
    TextId::StatusLineOtherUnknown,
    TextId::Prefix,
    // The language menu reads the same in both languages, so it is found from either.
    TextId::MenuLanguage,
    TextId::MenuHungarian,
    TextId::MenuEnglish,
    // "pipe" is the word both languages use for the machine's pipe type.
    TextId::ExportHeadingPipe,
    // A file type named by its format alone.
    TextId::ExportJson,
};
// The row "Move [list] in front of [list]" needs no word after the second list
// in English.
constexpr TextId EmptyInEnglish[] = {TextId::MoveInFront};

bool IsIn(std::span<const TextId> ids, TextId id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

TEST(Catalogue, EveryTextHasItsEnglishWithTheSamePlaceholders) {
    for (const TextEntry& entry : Catalogue) {
        SCOPED_TRACE(testing::Message() << "id " << static_cast<int>(entry.id) << ": " << entry.hu);
        EXPECT_FALSE(entry.hu.empty());
        EXPECT_EQ(entry.en.empty(), IsIn(EmptyInEnglish, entry.id)) << entry.en;
        EXPECT_EQ(entry.en == entry.hu, IsIn(SharedOnPurpose, entry.id)) << entry.en;
        EXPECT_EQ(Placeholders(entry.en), Placeholders(entry.hu)) << entry.en;
        // English needs no article chosen by the word after it.
        EXPECT_EQ(entry.en.find("%A"), std::string_view::npos) << entry.en;
        EXPECT_EQ(Text(entry.id, Lang::Hu), entry.hu);
        EXPECT_EQ(Text(entry.id, Lang::En), entry.en);
    }
}

TEST(Catalogue, PlaceholdersAreReadApartFromArticlesAndPercentSigns) {
    EXPECT_EQ(Placeholders("%1 vár: %A2 %2 értékét %3 adja"), (std::multiset<char>{'1', '2', '3'}));
    EXPECT_EQ(Placeholders("100%% %A1"), std::multiset<char>{});
    EXPECT_EQ(Placeholders("%1 → %1 %"), (std::multiset<char>{'1', '1'}));
}

// The English of the captions the two windows are built from and of the
// messages their boxes show: a change of wording must be meant.
TEST(Catalogue, DesignCaptionsAndMessagesHaveTheirEnglish) {
    struct Case {
        TextId id;
        std::string_view en;
    };
    const Case cases[] = {
        // The boxes and the parser's messages.
        {TextId::ErrorCaption, "ERROR"},
        {TextId::Format, "Format: Destination <- Source"},
        {TextId::StoreSourceExpression, "The source of a store cannot be an expression"},
        {TextId::TypeErrorOperand1, "Type error: result/operand 1"},
        {TextId::TypeErrorOperand2, "Type error: result/operand 2"},
        {TextId::BadOperation, "Operation not allowed"},
        {TextId::BadRegisterName, "Invalid register name"},
        {TextId::BadMemoryRef, "Invalid memory reference"},
        {TextId::BadSymbol, "Invalid symbol"},
        {TextId::LineTooLong, "An instruction can be at most 59 characters long"},
        {TextId::ProgramFull, "At most 8 instructions can be entered"},
        {TextId::MoveNeedsBoth, "Choose both instructions to make a move!"},
        {TextId::CannotOpen, "Could not open: "},
        {TextId::CannotSave, "Could not save: "},
        {TextId::PictureMissing, "Picture not found: "},
        // The editor frame.
        {TextId::Registers, "Integer registers: R0~R15"},
        {TextId::FloatRegisters, "Floating-point registers: D0~D7"},
        {TextId::MemoryRef, "Memory reference: MEM[Rx+-constant]"},
        {TextId::Operations, "Operations: + - *"},
        {TextId::NextInstruction, "Next instruction"},
        {TextId::New, "New"},
        {TextId::Insert, "Insert"},
        {TextId::Delete, "Delete"},
        {TextId::Program, "Program"},
        {TextId::Load, "Load"},
        {TextId::Save, "Save"},
        {TextId::DataDeps, "Data dependencies"},
        {TextId::Determine, "Determine"},
        {TextId::Forwarding, "Forwarding"},
        {TextId::Move, "Move"},
        {TextId::MoveAt, "in front of"},
        {TextId::MoveInFront, ""},
        {TextId::OpenFilter, "Saved programs (*.mmp);;All files (*.*)"},
        {TextId::SaveFilter, "Saved programs (*.mmp)"},
        // The chart frame and the main windows.
        {TextId::ClockCycles, "CPU clock cycles"},
        {TextId::Instruction, "Instruction"},
        {TextId::Step, "Step"},
        {TextId::ClearResult, "Clear result"},
        {TextId::ClearAll, "Clear all"},
        {TextId::PipeType, "Pipe type"},
        {TextId::SimplePipe, "Simple"},
        {TextId::SplitFetchPipe, "Split IF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(c.id, Lang::En), c.en) << Text(c.id, Lang::Hu);
}

TEST(Lang, CodesNameTheLanguagesExactly) {
    for (const Lang lang : {Lang::Hu, Lang::En})
        EXPECT_EQ(LangFromCode(LangCode(lang)), lang);
    for (const std::string_view bad : {"", "HU", "En", "de", "hu ", "english"})
        EXPECT_EQ(LangFromCode(bad), std::nullopt) << bad;
}

} // namespace
} // namespace tesmarin
