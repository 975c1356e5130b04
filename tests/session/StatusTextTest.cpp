// The status line's texts on both machines' sessions, in both languages.
#include "session/StatusText.h"

#include "moskar/core/MoskarSession.h"
#include "tests/support/MessageRecorder.h"
#include "varnel/core/VarnelSession.h"

#include <gtest/gtest.h>

namespace tesmarin {
namespace {

using testing_support::MessageRecorder;

void Type(Session& session, std::initializer_list<std::u16string_view> lines) {
    for (const std::u16string_view line : lines)
        session.Insert(line);
}

TEST(FiguresLine, VarnelAddsTheOtherForwardingSettingMoskarDoesNot) {
    MessageRecorder messages;
    varnel::VarnelSession varnel(messages);
    Type(varnel, {u"R1 <- R2 + R3", u"R4 <- R1 + R1"});
    EXPECT_EQ(FiguresLine(varnel), "Ciklusok: 0 / – · Kész: 0 · CPI: – · RAW 0 · WAR 0 · WAW 0 · "
                                   "Foglalt 0 · Továbbítás: 0 · Forwarding nélkül: –");
    varnel.DetermineDependencies();
    varnel.RunToEnd();
    EXPECT_EQ(FiguresLine(varnel),
              "Ciklusok: 6 / 6 · Kész: 2 · CPI: 3,00 · RAW 0 · WAR 0 · "
              "WAW 0 · Foglalt 0 · Továbbítás: 1 · Forwarding nélkül: 8 ciklus");
    varnel.SetForwarding(false);
    varnel.ClearResult();
    varnel.SetLanguage(Lang::En);
    EXPECT_EQ(FiguresLine(varnel), "Cycles: 0 / 8 · Finished: 0 · CPI: – · RAW 0 · WAR 0 · "
                                   "WAW 0 · Busy 0 · Forwardings: 0 · With forwarding: 6 cycles");

    moskar::MoskarSession moskar(messages);
    Type(moskar, {u"D1 <- D2 * D3"});
    moskar.DetermineDependencies();
    moskar.RunToEnd();
    const std::string line = FiguresLine(moskar);
    EXPECT_TRUE(line.starts_with("Ciklusok: ")) << line;
    EXPECT_TRUE(line.ends_with("Továbbítás: 0")) << line;
    EXPECT_TRUE(messages.messages.empty());
}

TEST(StepMessage, SaysWhyAPressMovedNothing) {
    MessageRecorder messages;
    varnel::VarnelSession session(messages);
    EXPECT_EQ(StepMessage(session), "A „Lépés” a „Meghatároz” gombra vár.");
    session.DetermineDependencies(); // nothing stored: nothing to say
    EXPECT_EQ(StepMessage(session), "");
    Type(session, {u"R1 <- R2 + R3", u"R4 <- R1 + R1"});
    session.DetermineDependencies();
    session.Step();
    EXPECT_EQ(StepMessage(session), "");
    session.RunToEnd();
    EXPECT_EQ(StepMessage(session), "A futás véget ért: 6 ciklus, CPI: 3,00.");
    session.SetLanguage(Lang::En);
    EXPECT_EQ(StepMessage(session), "The run has finished: 6 cycles, CPI: 3.00.");
}

TEST(LoadSummary, NamesRejectedAndUnreadLines) {
    const struct {
        LoadReport report;
        int fileLines;
        std::string hu;
        std::string en;
    } cases[] = {
        {{}, 3, "", ""},
        {{{{2, "x"}, {5, "y"}}, std::nullopt, {}},
         6,
         "Hibás sorok: 2, 5.",
         "Rejected lines: 2, 5."},
        {{{{10, "full"}}, 10, {}}, 14, "Be nem olvasott sorok: 10–14.", "Lines not read: 10–14."},
        {{{{10, "full"}}, 10, {}}, 10, "Be nem olvasott sorok: 10.", "Lines not read: 10."},
        {{{{1, "x"}, {11, "full"}}, 11, {}},
         12,
         "Hibás sorok: 1. Be nem olvasott sorok: 11–12.",
         "Rejected lines: 1. Lines not read: 11–12."},
        {{{}, std::nullopt, {{1, "R4 <- R1 + R1"}, {4, "x"}}},
         4,
         "Sorok, amelyek vége nem számít: 1, 4.",
         "Lines whose end is ignored: 1, 4."},
        {{{{2, "x"}, {10, "full"}}, 10, {{3, "y"}}},
         10,
         "Hibás sorok: 2. Be nem olvasott sorok: 10. Sorok, amelyek vége nem számít: 3.",
         "Rejected lines: 2. Lines not read: 10. Lines whose end is ignored: 3."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LoadSummary(c.report, c.fileLines, Lang::Hu), c.hu);
        EXPECT_EQ(LoadSummary(c.report, c.fileLines, Lang::En), c.en);
    }
}

TEST(LoadSummary, OfARealLoad) {
    MessageRecorder messages;
    varnel::VarnelSession session(messages);
    const LoadReport report = session.Load(" i1 R1 <- R2 + R3\r\n i2 R1 <- R2 / R3\r\n");
    EXPECT_EQ(LoadSummary(report, 2, Lang::Hu), "Hibás sorok: 2.");
}

TEST(TailMessage, QuotesTheEndThatWasNotRead) {
    EXPECT_EQ(TailMessage("R4 <- R1 + R1", Lang::Hu), "A sor vége nem számít: 'R4 <- R1 + R1'");
    EXPECT_EQ(TailMessage("R4 <- R1 + R1", Lang::En),
              "The end of the line is ignored: 'R4 <- R1 + R1'");
}

TEST(VerdictWarns, OnlyAMoveOrAnApplyThatTurnsADependenceRound) {
    using Cause = OrderVerdict::Cause;
    const ReversedDependence turned{0, 1, Dependence{DependenceKind::Raw, 3}};
    const struct {
        Cause cause;
        bool reversed;
        bool warns;
    } cases[] = {
        {Cause::Move, false, false}, {Cause::Move, true, true},   {Cause::Apply, false, false},
        {Cause::Apply, true, true},  {Cause::Undo, false, false}, {Cause::Undo, true, false},
    };
    for (const auto& c : cases) {
        OrderVerdict verdict;
        verdict.cause = c.cause;
        if (c.reversed)
            verdict.reversed.push_back(turned);
        EXPECT_EQ(VerdictWarns(verdict), c.warns) << static_cast<int>(c.cause) << c.reversed;
    }
}

} // namespace
} // namespace tesmarin
