// The article before every register, stage, pipeline register and cycle
// number a reason can name, checked against how each is read aloud, and the
// sentences that put them in, with no suffix on a name.
#include "chart/Explain.h"
#include "model/TextFormat.h"
#include "model/TokenTable.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace tesmarin {
namespace {

/// "az" before a word read aloud from a vowel sound, "a" otherwise.
std::string_view ArticleBefore(std::string_view spoken) {
    for (std::string_view vowel :
         {"a", "á", "e", "é", "i", "í", "o", "ó", "ö", "ő", "u", "ú", "ü", "ű"})
        if (spoken.starts_with(vowel))
            return "az";
    return "a";
}

/// A name and how it is read aloud: registers and stages letter by letter,
/// except MEM, which is read as a word.
struct Spoken {
    std::string name;
    std::string spoken;
};

std::vector<Spoken> Registers() {
    std::vector<Spoken> names;
    for (int k = 0; k <= 15; ++k)
        names.push_back({"R" + std::to_string(k), "er " + std::to_string(k)});
    for (int k = 0; k <= 7; ++k)
        names.push_back({"D" + std::to_string(k), "dé " + std::to_string(k)});
    return names;
}

std::vector<Spoken> Stages() {
    std::vector<Spoken> names = {{"IF", "i ef"}, {"IF0", "i ef nulla"}, {"IF1", "i ef egy"},
                                 {"ID", "i dé"}, {"EX", "e iksz"},      {"MEM", "mem"},
                                 {"WB", "vé bé"}};
    for (int k = 0; k <= 6; ++k)
        names.push_back({"M" + std::to_string(k), "em " + std::to_string(k)});
    for (int k = 0; k <= 3; ++k)
        names.push_back({"A" + std::to_string(k), "á " + std::to_string(k)});
    return names;
}

std::vector<Spoken> PipelineRegisters() {
    return {{"EX/MEM", "e iksz per mem"},
            {"MEM/WB", "mem per vé bé"},
            {"M6/MEM", "em hat per mem"},
            {"A3/MEM", "á három per mem"}};
}

/// How the cycle "n." is read: the first word of the Hungarian ordinal.
std::string OrdinalStart(int n) {
    static const char* const hundreds[] = {"", "száz", "kétszáz", "háromszáz"};
    static const char* const tens[] = {"",      "tiz",    "husz",   "harminc",  "negyven",
                                       "ötven", "hatvan", "hetven", "nyolcvan", "kilencven"};
    static const char* const ones[] = {"",       "első",    "második", "harmadik",  "negyedik",
                                       "ötödik", "hatodik", "hetedik", "nyolcadik", "kilencedik"};
    if (n >= 100)
        return hundreds[n / 100];
    if (n >= 10)
        return tens[n / 10];
    return ones[n];
}

TEST(HoldText, ArticleOfEveryNameAReasonNames) {
    std::vector<Spoken> names = Registers();
    for (const auto& group : {Stages(), PipelineRegisters()})
        names.insert(names.end(), group.begin(), group.end());
    for (const Spoken& name : names)
        EXPECT_EQ(Article(name.name), ArticleBefore(name.spoken)) << name.name;
}

TEST(HoldText, UntilNamesTheCycleWithItsArticle) {
    for (int cycle = 1; cycle <= 300; ++cycle) {
        const std::string number = std::to_string(cycle);
        const std::string expected =
            " (" + std::string(ArticleBefore(OrdinalStart(cycle))) + " " + number + ". ciklusig)";
        EXPECT_EQ(UntilText(cycle), expected);
    }
    EXPECT_EQ(UntilText(1), " (az 1. ciklusig)");
    EXPECT_EQ(UntilText(7), " (a 7. ciklusig)");
    EXPECT_EQ(UntilText(50), " (az 50. ciklusig)");
    EXPECT_EQ(UntilText(100), " (a 100. ciklusig)");
}

/// The sentence holds the name after its article and followed by a space: no suffix.
::testing::AssertionResult NamesWithArticle(const std::string& text, const Spoken& name) {
    const std::string named = std::string(ArticleBefore(name.spoken)) + " " + name.name + " ";
    if (text.find(named) == std::string::npos)
        return ::testing::AssertionFailure() << "'" << named << "' not in '" << text << "'";
    if (text.find('%') != std::string::npos || !text.starts_with("i3 vár: "))
        return ::testing::AssertionFailure() << text;
    return ::testing::AssertionSuccess();
}

HoldReason Against(HoldKind kind, int16_t reg = -1) {
    HoldReason why = HoldReason::Against(kind, 1);
    why.reg = reg;
    return why;
}

TEST(HoldText, EveryRegisterInEveryKindOfSentence) {
    for (const Spoken& name : Registers()) {
        const SimKind sim = name.name[0] == 'D' ? SimKind::Moskar : SimKind::Varnel;
        const int16_t reg = FindToken(sim, name.name);
        ASSERT_GE(reg, 0) << name.name;
        HoldReason forwarded = Against(HoldKind::Raw, reg);
        forwarded.via = "EX/MEM";
        HoldReason store = Against(HoldKind::Raw, reg);
        store.storeBase = true;
        store.stage = "MEM";
        for (const HoldReason& why : {forwarded, Against(HoldKind::Raw, reg), store,
                                      Against(HoldKind::War, reg), Against(HoldKind::Waw, reg)}) {
            const std::string text = HoldText(sim, 2, why);
            if (why.storeBase)
                EXPECT_NE(text.find("(bázisregiszter: " + name.name + ")"), std::string::npos)
                    << text;
            else
                EXPECT_TRUE(NamesWithArticle(text, name));
            EXPECT_NE(text.find(" i2 "), std::string::npos) << text;
        }
        EXPECT_TRUE(NamesWithArticle(
            HoldText(sim, 2, forwarded, Lang::Hu, {.noForwardingLine = true}), name));
        HoldReason linked = HoldReason::Against(HoldKind::Raw, 0);
        linked.reg = reg;
        const std::string text = HoldText(sim, 2, linked, Lang::Hu, {.writer = 1});
        EXPECT_TRUE(NamesWithArticle(text, name));
        EXPECT_NE(text.find(" i2 "), std::string::npos) << text;
    }
}

TEST(HoldText, EveryStageAndPipelineRegister) {
    for (const Spoken& stage : Stages()) {
        HoldReason occupied = Against(HoldKind::Occupied);
        occupied.stage = stage.name;
        EXPECT_TRUE(NamesWithArticle(HoldText(SimKind::Moskar, 2, occupied), stage));
        EXPECT_TRUE(NamesWithArticle(
            HoldText(SimKind::Moskar, 2, occupied, Lang::Hu, {.occupantMovesOn = true}), stage));
        HoldReason store = Against(HoldKind::Raw, 1);
        store.storeBase = true;
        store.stage = stage.name;
        EXPECT_TRUE(NamesWithArticle(HoldText(SimKind::Varnel, 2, store), stage));
    }
    for (const Spoken& via : PipelineRegisters()) {
        HoldReason forwarded = Against(HoldKind::Raw, 1);
        forwarded.via = via.name;
        EXPECT_TRUE(NamesWithArticle(HoldText(SimKind::Moskar, 2, forwarded), via));
        EXPECT_TRUE(NamesWithArticle(
            HoldText(SimKind::Moskar, 2, forwarded, Lang::Hu, {.noForwardingLine = true}), via));
    }
}

TEST(HoldText, WorkedSentences) {
    HoldReason forwarded = HoldReason::Against(HoldKind::Raw, 0);
    forwarded.reg = 1;
    forwarded.via = "MEM/WB";
    EXPECT_EQ(HoldText(SimKind::Varnel, 1, forwarded),
              "i2 vár: az R1 értékét i1 adja, továbbítás a MEM/WB regiszterből.");
    // In the last cycle the reader is held, the store is in that stage: the
    // reader waits until the store has got past it, not until it reaches it.
    HoldReason store = HoldReason::Against(HoldKind::Raw, 0);
    store.reg = 1;
    store.storeBase = true;
    store.via = "MEM/WB";
    store.stage = "MEM";
    EXPECT_EQ(HoldText(SimKind::Varnel, 1, store),
              "i2 vár: i1 tárolás (bázisregiszter: R1) még nem jutott túl a MEM fokozaton.");
    HoldReason occupied = HoldReason::Against(HoldKind::Occupied, 3);
    occupied.stage = "A3";
    EXPECT_EQ(HoldText(SimKind::Moskar, 4, occupied), "i5 vár: az A3 fokozatot i4 foglalja.");
    EXPECT_EQ(HoldText(SimKind::Moskar, 4, HoldReason{}), "");
}

// What the chart shows beside a reason picks the sentence: a younger occupant
// that leaves in the same cycle, a value the log writes no line for, a writer
// the dependency list links although a later one's value is read, and the
// write-after-write rule's one cycle.
TEST(HoldText, SentencesOfWhatTheChartShows) {
    HoldReason occupied = HoldReason::Against(HoldKind::Occupied, 6);
    occupied.stage = "MEM";
    EXPECT_EQ(HoldText(SimKind::Moskar, 4, occupied, Lang::Hu, {.occupantMovesOn = true}),
              "i5 vár: a MEM fokozatot a ciklus elején i7 foglalta; i7 ebben a ciklusban lép "
              "tovább.");
    EXPECT_EQ(HoldText(SimKind::Moskar, 4, occupied, Lang::En, {.occupantMovesOn = true}),
              "i5 waits: i7 occupied the MEM stage at the start of the cycle; i7 moves on in this "
              "cycle.");
    HoldReason awaited = HoldReason::Against(HoldKind::Raw, 0);
    awaited.reg = FindToken(SimKind::Moskar, "D2");
    awaited.via = "M6/MEM";
    EXPECT_EQ(HoldText(SimKind::Moskar, 1, awaited, Lang::Hu, {.noForwardingLine = true}),
              "i2 vár: a D2 értékét i1 adja; megvárja, hogy az eredmény az M6/MEM regiszterbe "
              "érjen.");
    EXPECT_EQ(HoldText(SimKind::Moskar, 1, awaited, Lang::En, {.noForwardingLine = true}),
              "i2 waits: i1 produces D2; it waits until the result reaches the M6/MEM register.");
    HoldReason linked = HoldReason::Against(HoldKind::Raw, 1);
    linked.reg = 3;
    EXPECT_EQ(HoldText(SimKind::Varnel, 3, linked, Lang::Hu, {.writer = 2}),
              "i4 vár: az R3 értékét i3 adja, de a függéslista RAW(i2) bejegyzése miatt i2 "
              "visszaírását is megvárja.");
    EXPECT_EQ(HoldText(SimKind::Varnel, 3, linked, Lang::En, {.writer = 2}),
              "i4 waits: i3 produces R3, but the dependency list links RAW(i2), so it waits for "
              "i2's write-back too.");
    HoldReason waw = HoldReason::Against(HoldKind::Waw, 0);
    waw.reg = FindToken(SimKind::Moskar, "D1");
    EXPECT_EQ(
        HoldText(SimKind::Moskar, 1, waw),
        "i2 vár: i1 is a D1 regiszterbe ír, és még nem érte el a MEM fokozatot; a WAW-szabály "
        "csak egy ciklusra tartja vissza.");
}

// English names the producer before the register and puts no article before
// a name: the same facts in another word order.
TEST(HoldText, WorkedSentencesInEnglish) {
    HoldReason forwarded = HoldReason::Against(HoldKind::Raw, 0);
    forwarded.reg = 1;
    forwarded.via = "MEM/WB";
    EXPECT_EQ(HoldText(SimKind::Varnel, 1, forwarded, Lang::En),
              "i2 waits: i1 produces R1, forwarded from the MEM/WB register.");
    HoldReason written = HoldReason::Against(HoldKind::Raw, 0);
    written.reg = 1;
    EXPECT_EQ(HoldText(SimKind::Varnel, 1, written, Lang::En),
              "i2 waits: i1 produces R1, read from the register file after write-back.");
    HoldReason store = forwarded;
    store.storeBase = true;
    store.stage = "MEM";
    EXPECT_EQ(HoldText(SimKind::Varnel, 1, store, Lang::En),
              "i2 waits: the store i1 (base register R1) has not yet passed the MEM stage.");
    HoldReason war = HoldReason::Against(HoldKind::War, 2);
    war.reg = 4;
    EXPECT_EQ(HoldText(SimKind::Varnel, 3, war, Lang::En), "i4 waits: i3 has not yet read R4.");
    HoldReason waw = HoldReason::Against(HoldKind::Waw, 0);
    waw.reg = FindToken(SimKind::Moskar, "D1");
    EXPECT_EQ(HoldText(SimKind::Moskar, 1, waw, Lang::En),
              "i2 waits: i1 also writes D1 and has not yet reached the MEM stage; the "
              "write-after-write rule holds it for one cycle only.");
    HoldReason occupied = HoldReason::Against(HoldKind::Occupied, 3);
    occupied.stage = "A3";
    EXPECT_EQ(HoldText(SimKind::Moskar, 4, occupied, Lang::En),
              "i5 waits: i4 occupies the A3 stage.");
    EXPECT_EQ(HoldText(SimKind::Moskar, 4, HoldReason{}, Lang::En), "");
    EXPECT_EQ(UntilText(11, Lang::En), " (until cycle 11)");
}

// The legend's "F*" stands for both holds that write it, the busy next stage
// and the write-after-write rule, and the empty cell both for a row not yet
// fetched and for one finished.
TEST(Legend, EveryCaseOfTheFrozenMarkAndTheEmptyCell) {
    struct LegendLine {
        TextId text;
        Lang lang;
        std::string_view mark;
        std::vector<std::string_view> cases;
    };
    const LegendLine lines[] = {
        {TextId::LegendText, Lang::Hu, "F*: ", {"következő fokozat foglalt", "WAW-szabály"}},
        {TextId::LegendText, Lang::Hu, "üres cella: ", {"még nincs lehívva", "befejeződött"}},
        {TextId::LegendText, Lang::En, "F*: ", {"next stage is busy", "write-after-write rule"}},
        {TextId::LegendText, Lang::En, "empty cell: ", {"not been fetched", "finished"}},
        {TextId::ExportLegendFrozen,
         Lang::Hu,
         "F*: ",
         {"következő fokozat foglalt", "WAW-szabály"}},
        {TextId::ExportLegendFrozen,
         Lang::En,
         "F*: ",
         {"next stage is busy", "write-after-write rule"}},
    };
    for (const LegendLine& expected : lines) {
        const std::string_view text = Text(expected.text, expected.lang);
        const std::size_t start = text.find(expected.mark);
        ASSERT_NE(start, std::string_view::npos) << text;
        const std::string_view line = text.substr(start, text.find('\n', start) - start);
        for (std::string_view named : expected.cases)
            EXPECT_NE(line.find(named), std::string_view::npos) << "'" << named << "' in " << line;
    }
}

// Hungarian writes a decimal comma, English a point; a figure not known yet
// reads the same dash in both.
TEST(Figures, CpiHasTheDecimalSeparatorOfTheLanguage) {
    EXPECT_EQ(CpiText(3.25), "3,25");
    EXPECT_EQ(CpiText(3.25, Lang::Hu), "3,25");
    EXPECT_EQ(CpiText(13.0 / 6, Lang::En), "2.17");
    EXPECT_EQ(CpiText(2.0, Lang::En), "2.00");
    EXPECT_EQ(CpiText(std::nullopt, Lang::En), "–");
    EXPECT_EQ(FigureText(std::nullopt, Lang::En), "–");
    EXPECT_EQ(FigureText(14, Lang::En), "14");
}

} // namespace
} // namespace tesmarin
