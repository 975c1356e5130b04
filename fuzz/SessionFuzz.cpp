// A student at either machine: the input plays a sequence of every operation
// the windows offer (typing, "Új", "Beilleszt", "Töröl", "Meghatároz",
// "Lépés", "Lépés vissza", "Futtatás végig", "Eredmény törlése", "Mindent
// töröl", choosing and moving, "Visszavonás", the best order and "Alkalmaz",
// "Betölt", "Ment", the forwarding box and the pipe type) and what the windows
// read after each (look-ahead, reasons, statistics). After every operation
// the lists name the stored instructions; after the sequence, stepping back
// and on again gives the same state, a save loads back to the same memo, and
// a run from a fresh "Meghatároz" completes with no stage of single occupancy
// holding two instructions in one cycle.
//
// With TESMARIN_FUZZ_EVERY_STEP set, every step of the sequence is checked
// for single occupancy as well, to find sequences that break it elsewhere;
// with TESMARIN_FUZZ_SHOW set, the operations are shown as they are played.
#include "Machines.h"
#include "moskar/core/MoskarStages.h"
#include "varnel/core/StageTables.h"
#include "varnel/core/VarnelSession.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>

using namespace tesmarin;
using fuzz::Require;

namespace {

/// Operations in one sequence at most; a longer input plays no further.
constexpr int MaxOperations = 64;
/// The edit box's text is kept this short: the parser refuses longer lines.
constexpr std::size_t MaxTypedLength = 120;

enum class Op : uint8_t {
    TypeLine,  ///< a line of the instruction set's words, then "Beilleszt"
    TypeWord,  ///< one word or symbol into the edit box
    TypeUnits, ///< any UTF-16 code units into the edit box
    Insert,    ///< "Beilleszt" with the edit box's text
    New,       ///< "Új": empties the edit box
    Delete,    ///< "Töröl"
    Determine, ///< "Meghatároz"
    Step,      ///< "Lépés"
    StepBack,  ///< "Lépés vissza"
    RunToEnd,  ///< "Futtatás végig"
    ClearResult,
    ClearAll,
    ChooseFrom, ///< an item of the "move this" list
    ChooseTo,   ///< an item of the "in front of" list: the move
    Undo,
    Best,       ///< "Legjobb sorrend", then "Alkalmaz" or not
    LoadBytes,  ///< "Betölt" of any file
    Save,       ///< "Ment", then maybe "Betölt" of the saved file
    Forwarding, ///< Varnel's box
    PipeType,   ///< Varnel's "Osztott IF" / "Egyszerű"
    Look,       ///< what the windows read: look-ahead, a cell's reason, statistics
};
constexpr int OpCount = static_cast<int>(Op::Look) + 1;
/// The operations' names, for showing a sequence.
constexpr std::array<const char*, OpCount> OpNames = {
    "TypeLine", "TypeWord", "TypeUnits", "Insert",      "New",        "Delete",     "Determine",
    "Step",     "StepBack", "RunToEnd",  "ClearResult", "ClearAll",   "ChooseFrom", "ChooseTo",
    "Undo",     "Best",     "LoadBytes", "Save",        "Forwarding", "PipeType",   "Look"};

std::string Register(FuzzedDataProvider& in) {
    const bool d = in.ConsumeIntegralInRange(0, 3) == 0;
    return (d ? "D" : "R") + std::to_string(in.ConsumeIntegralInRange(0, d ? 4 : 7));
}

std::string Operand(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 5)) {
    case 0:
        return "MEM[R" + std::to_string(in.ConsumeIntegralInRange(0, 7)) +
               (in.ConsumeBool() ? "+" : "-") + std::to_string(in.ConsumeIntegralInRange(0, 16)) +
               "]";
    case 1:
        return std::to_string(in.ConsumeIntegralInRange(0, 99));
    default:
        return Register(in);
    }
}

/// "dest <- a", "dest <- a op b", mostly well formed, sometimes not.
std::u16string InstructionLine(FuzzedDataProvider& in) {
    std::string line = Operand(in) + " <- " + Operand(in);
    if (in.ConsumeIntegralInRange(0, 3) != 0) {
        const char ops[] = {'+', '-', '*', '/'};
        line += std::string(" ") + in.PickValueInArray(ops) + " " + Operand(in);
    }
    return {line.begin(), line.end()};
}

std::u16string Word(FuzzedDataProvider& in) {
    const char16_t* const words[] = {
        u"R1", u"D2",     u"<-",           u"+",    u"-",  u"*",      u" ",      u"MEM[",  u"]",
        u"12", u"\u00E9", u"\u00C3\u00A9", u"\r\n", u"\0", u"\u0152", u"\uFEFF", u"\xD800"};
    const char16_t* word = in.PickValueInArray(words);
    return word[0] == u'\0' ? std::u16string(1, u'\0') : std::u16string(word);
}

std::u16string Units(FuzzedDataProvider& in) {
    std::u16string units;
    for (int n = in.ConsumeIntegralInRange(1, 8); n > 0; --n)
        units += static_cast<char16_t>(in.ConsumeIntegral<uint16_t>());
    return units;
}

/// The stage an instruction holds in a cycle (its own, or the one it is held
/// in), or 0 when it holds none: before its fetch and once finished.
int16_t VarnelOccupied(const varnel::StageTables& t, const InstrRecord& rec) {
    using enum varnel::StageRole;
    if (rec.stage == t.Stage(Stalled) || rec.stage == t.Stage(Frozen))
        return rec.savedStage;
    if (rec.stage >= t.Stage(FirstFetch) && rec.stage <= t.Stage(WriteBack))
        return rec.stage;
    return 0;
}

/// Every stage holds one instruction at most: the five stages of Varnel's
/// pipe, and on Moskar the shared IF, ID, EX, MEM, WB and each stage of the
/// pipelined multiplier and adder, which take a new instruction every cycle
/// but hold one per stage.
void RequireSingleOccupancy(const Session& session, std::string_view when) {
    std::array<int, 32> count{};
    const ProgramStore& store = session.Store();
    if (const auto* varnelSession = dynamic_cast<const varnel::VarnelSession*>(&session)) {
        for (int k = 0; k < store.instrCount; ++k)
            ++count[static_cast<std::size_t>(
                VarnelOccupied(varnelSession->Tables(), store.Slot(k)))];
    } else {
        const moskar::StageBusy busy = moskar::CountOccupants(store);
        for (std::size_t s = 0; s < busy.size(); ++s)
            count[s] = busy[s];
    }
    for (std::size_t s = 1; s < count.size(); ++s)
        Require(count[s] <= 1, when);

    // What the chart shows: a stage's name once per cycle at most.
    const ChartData& chart = session.Chart();
    for (int c = 0; c < chart.ColumnCount(); ++c) {
        std::array<int, CellNames.size()> shown{};
        for (int r = 0; r < store.instrCount; ++r)
            ++shown[static_cast<std::size_t>(chart.Code(r, c))];
        for (std::size_t code = 0; code < shown.size(); ++code) {
            using enum CellCode;
            const auto cell = static_cast<CellCode>(code);
            if (cell == Empty || cell == NotStarted || cell == Finished || cell == Stalled ||
                cell == Frozen)
                continue;
            Require(shown[code] <= 1, when);
        }
    }
}

class Driver {
public:
    Driver(SimKind sim, FuzzedDataProvider& in)
        : m_in(in), m_session(MakeSession(sim, m_messages)),
          m_varnel(dynamic_cast<varnel::VarnelSession*>(m_session.get())),
          m_everyStep(std::getenv("TESMARIN_FUZZ_EVERY_STEP") != nullptr),
          m_show(std::getenv("TESMARIN_FUZZ_SHOW") != nullptr) {}

    void Play(Op op) {
        Session& s = *m_session;
        if (m_show)
            std::fprintf(stderr, "%s\n", OpNames[static_cast<std::size_t>(op)]);
        switch (op) {
        case Op::TypeLine: {
            const std::u16string line = InstructionLine(m_in);
            if (m_show)
                std::fprintf(stderr, "  %s\n", Utf16ToUtf8(line).c_str());
            s.Insert(line);
            break;
        }
        case Op::TypeWord:
            Type(Word(m_in));
            break;
        case Op::TypeUnits:
            Type(Units(m_in));
            break;
        case Op::Insert:
            s.Insert(m_edit);
            break;
        case Op::New:
            m_edit.clear();
            break;
        case Op::Delete:
            s.DeleteLast();
            break;
        case Op::Determine:
            s.DetermineDependencies();
            break;
        case Op::Step:
            s.Step();
            CheckStep("a step during the sequence");
            break;
        case Op::StepBack:
            s.StepBack();
            break;
        case Op::RunToEnd:
            s.RunToEnd();
            CheckStep("a run to the end during the sequence");
            break;
        case Op::ClearResult:
            s.ClearResult();
            break;
        case Op::ClearAll:
            s.ClearAll();
            break;
        case Op::ChooseFrom:
            s.ChooseMoveFrom(m_in.ConsumeIntegralInRange(-1, MaxInstructions));
            break;
        case Op::ChooseTo:
            s.ChooseMoveTo(m_in.ConsumeIntegralInRange(-1, MaxInstructions));
            break;
        case Op::Undo:
            s.Undo();
            break;
        case Op::Best:
            // The search is exhaustive: small programs only, once a sequence.
            if (s.Store().instrCount <= 6 && !m_searched) {
                m_searched = true;
                const BestOrder best = s.FindBest();
                Require(IsSlotOrder(s.Store(), best.order) || s.Store().instrCount == 0,
                        "the best order is an order of the program");
                if (m_in.ConsumeBool())
                    s.ApplyOrder(best.order);
            }
            break;
        case Op::LoadBytes:
            s.Load(m_in.ConsumeRandomLengthString(400));
            break;
        case Op::Save:
            m_saved = s.SaveBytes();
            fuzz::RequireSaveLoadsBack(s);
            if (m_in.ConsumeBool())
                s.Load(m_saved);
            break;
        case Op::Forwarding:
            if (m_varnel != nullptr)
                s.SetForwarding(!s.Mode().forwarding);
            break;
        case Op::PipeType:
            if (m_varnel != nullptr)
                m_varnel->SetPipeType(m_varnel->Pipe() == varnel::PipeKind::SimplePipe
                                          ? varnel::PipeKind::SplitFetchPipe
                                          : varnel::PipeKind::SimplePipe);
            break;
        case Op::Look:
            Look();
            break;
        }
        fuzz::RequireListsMatchStore(s);
    }

    /// The checks after the whole sequence.
    void Finish() {
        Session& s = *m_session;
        RequireStepBackAndOn();
        fuzz::RequireMemoLines(s);
        fuzz::RequireSaveLoadsBack(s);

        s.ClearResult();
        s.DetermineDependencies();
        for (int n = 0; n < StepGuard && !s.RunComplete(); ++n) {
            s.Step();
            RequireSingleOccupancy(s, "a stage of single occupancy holds one instruction");
        }
        Require(s.RunComplete(), "a run from a fresh analysis completes");
        RequireStepBackAndOn();
        fuzz::RequireListsMatchStore(s);
    }

private:
    void Type(const std::u16string& text) {
        if (m_edit.size() + text.size() <= MaxTypedLength)
            m_edit += text;
    }

    void CheckStep(std::string_view when) {
        if (m_everyStep)
            RequireSingleOccupancy(*m_session, when);
    }

    /// "Lépés vissza" then "Lépés" lands on the state stepped back from.
    void RequireStepBackAndOn() {
        Session& s = *m_session;
        if (!s.CanStepBack())
            return;
        const MachineState before = s.State();
        s.StepBack();
        s.Step();
        // The parser's work record is scratch for the next typed line, not
        // part of the run: a refused line leaves its own there.
        Require(s.State().store.slots == before.store.slots &&
                    s.State().store.instrCount == before.store.instrCount,
                "stepping back then on gives the same records");
        Require(s.State().run == before.run, "stepping back then on gives the same run");
        Require(s.State().chart == before.chart, "stepping back then on gives the same chart");
        Require(s.State().stageCounts == before.stageCounts,
                "stepping back then on gives the same stage counts");
    }

    void Look() {
        const Session& s = *m_session;
        const int row = m_in.ConsumeIntegralInRange(0, MaxInstructions - 1);
        const int column = m_in.ConsumeIntegralInRange(0, 40);
        if (const Lookahead* ahead = s.Ahead()) {
            const ChartData& now = s.Chart();
            for (int r = 0; r < s.Store().instrCount; ++r)
                for (int c = 0; c < now.RowLength(r); ++c)
                    Require(ahead->chart.Code(r, c) == now.Code(r, c),
                            "the look-ahead begins with the chart so far");
        }
        Require(IsValidUtf8(s.ExplainCell(row, column)), "a cell's reason is UTF-8");
        (void)s.HoldUntil(row, column);
        (void)s.Stats();
        (void)s.Report(0, {});
    }

    FuzzedDataProvider& m_in;
    fuzz::CountingSink m_messages;
    std::unique_ptr<Session> m_session;
    varnel::VarnelSession* m_varnel;
    std::u16string m_edit;
    std::string m_saved;
    bool m_everyStep;
    bool m_show;
    bool m_searched = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    Driver driver(in.ConsumeBool() ? SimKind::Moskar : SimKind::Varnel, in);
    for (int n = 0; n < MaxOperations && in.remaining_bytes() > 0; ++n)
        driver.Play(static_cast<Op>(in.ConsumeIntegralInRange(0, OpCount - 1)));
    driver.Finish();
    return 0;
}
