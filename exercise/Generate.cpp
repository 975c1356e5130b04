/*
 * Draws random programs from a seed until one fits the settings, and makes an exercise of it.
 * Generate turns away settings that cannot be met, then repeats one round: ProgramDrawer writes
 * the lines, a session loads and runs them, and MeetsRun and MeetsGain judge the finished run. All
 * rounds share one SeedRandom, so a seed and its settings lead through the same row of programs.
 * Adding, dropping or reordering a single draw changes the exercise that a seed gives. The search
 * gives up after a number of attempts or of weighed orders.
 */
#include "Generate.h"

#include "model/TextFormat.h"

#include <algorithm>
#include <array>
#include <string>

namespace tesmarin {
namespace {

// Indexed by the value of GenFeature, so the words must keep the enum's order; LevelNames follows
// Level in the same way.
constexpr std::array<std::string_view, GenFeatureCount> FeatureNames = {
    "load-use", "forward-memwb", "store-computed", "unit-wait", "waw-freeze", "occupied"};
constexpr std::array<std::string_view, LevelCount> LevelNames = {"easy", "medium", "hard"};

bool IsRegister(OperandKind kind) {
    return kind == OperandKind::IntRegister || kind == OperandKind::FloatRegister;
}

bool IsLoad(const InstrRecord& instr) {
    return IsRegister(instr.destKind) && instr.src1Kind == OperandKind::MemoryRef;
}

/// An arithmetic instruction with two sources writing a register.
bool Computes(const InstrRecord& instr) {
    return IsRegister(instr.destKind) && instr.src1Kind != OperandKind::MemoryRef &&
           instr.src2Kind != OperandKind::NoOperand && instr.src2Kind != OperandKind::None;
}

/// The nearest instruction before slot `before` that writes the register
/// (kind, index), whose value the later one reads; -1 for none or no register.
int Writer(const ProgramStore& store, int before, OperandKind kind, int16_t index) {
    if (!IsRegister(kind))
        return -1;
    // Walking backwards finds the write whose value is still there. If slots 0 and 2 both write R1
    // and slot 3 reads it, the answer is 2, so a load in slot 0 no longer counts for slot 3.
    for (int k = before - 1; k >= 0; --k)
        if (store.Slot(k).destKind == kind && store.Slot(k).destIndex == index)
            return k;
    return -1;
}

bool Held(CellCode code) {
    return code == CellCode::Stalled || code == CellCode::Frozen;
}

// Load-use and store-computed are read from the program alone. The other features look at the
// chart or its log, so the run must be complete before this is called; MeetsRun sees to that.
bool HasFeature(const Session& session, GenFeature feature) {
    const ProgramStore& store = session.Store();
    const ChartData& chart = session.Chart();
    switch (feature) {
    case GenFeature::LoadUse:
        // The distance does not matter: a loaded value read several instructions later counts too,
        // whether or not anything waits for it.
        for (int j = 0; j < store.instrCount; ++j) {
            const InstrRecord& later = store.Slot(j);
            const int first = Writer(store, j, later.src1Kind, later.src1Index);
            const int second = Writer(store, j, later.src2Kind, later.src2Index);
            if ((first >= 0 && IsLoad(store.Slot(first))) ||
                (second >= 0 && IsLoad(store.Slot(second))))
                return true;
        }
        return false;
    case GenFeature::StoreComputed:
        for (int j = 0; j < store.instrCount; ++j) {
            const InstrRecord& later = store.Slot(j);
            if (later.destKind != OperandKind::MemoryRef)
                continue;
            // For a store the first source is the value being stored. A value that came from a
            // load does not count, because Computes refuses a memory source.
            const int writer = Writer(store, j, later.src1Kind, later.src1Index);
            if (writer >= 0 && Computes(store.Slot(writer)))
                return true;
        }
        return false;
    case GenFeature::ForwardMemWb:
        for (std::size_t i = 0; i < chart.LogSize(); ++i)
            if (chart.LogEvent(i).source == Latch::MemWb)
                return true;
        return false;
    case GenFeature::UnitWait:
        for (int row = 0; row < store.instrCount; ++row)
            for (int column = 1; column < chart.RowLength(row); ++column) {
                // The columns start at 1 because each cell is compared with the one to its left. A
                // row with A3 in column 6 and a stalled cell in column 7 has the feature.
                const CellCode before = chart.Code(row, column - 1);
                if (Held(chart.Code(row, column)) &&
                    (before == CellCode::M6 || before == CellCode::A3))
                    return true;
            }
        return false;
    case GenFeature::WawFreeze:
    case GenFeature::Occupied: {
        // Both features use the same search and differ only in the reason for the hold that it
        // looks for.
        const HoldKind kind = feature == GenFeature::WawFreeze ? HoldKind::Waw : HoldKind::Occupied;
        for (int row = 0; row < store.instrCount; ++row)
            for (int column = 0; column < chart.RowLength(row); ++column)
                if (chart.Why(row, column).kind == kind)
                    return true;
        return false;
    }
    }
    return false;
}

// Counts cells, not clock cycles: two rows held in the same cycle count as two.
int HeldCells(const Session& session) {
    const ChartData& chart = session.Chart();
    int held = 0;
    for (int row = 0; row < session.Store().instrCount; ++row)
        for (int column = 0; column < chart.RowLength(row); ++column)
            held += Held(chart.Code(row, column)) ? 1 : 0;
    return held;
}

/// Whether the session's complete run has what the settings ask, but the
/// best order's gain.
bool MeetsRun(const Session& session, const GeneratorSettings& settings) {
    // An unfinished run is refused before its chart is judged. The count catches a drawn line that
    // did not become an instruction, since Generate does not look at what Insert did.
    if (!session.RunComplete() || session.Store().instrCount != settings.instructions)
        return false;
    const int held = HeldCells(session);
    if (held < settings.holdsLeast || held > settings.holdsMost)
        return false;
    // All the features must be there together; an empty list asks nothing and passes.
    return std::all_of(settings.features.begin(), settings.features.end(),
                       [&](GenFeature feature) { return HasFeature(session, feature); });
}

/// Whether the best order saves the gain asked; `orders` counts the orders
/// the searches have weighed.
bool MeetsGain(const Session& session, const GeneratorSettings& settings, std::int64_t& orders) {
    // Without a wanted gain there is no search, so such settings use up none of the order budget.
    if (settings.gain <= 0)
        return true;
    const BestOrder best = session.FindBest();
    // Added before the verdict, so searches that end in a refusal use up the budget as well.
    orders += best.orders;
    // Both cycle counts must be known. From 14 to 13 cycles is a gain of 1.
    return best.cyclesBefore && best.cyclesAfter &&
           *best.cyclesBefore - *best.cyclesAfter >= settings.gain;
}

/// Draws the lines of a program. Few registers, and sources often taken
/// from a recent destination, so that dependencies are common; the wanted
/// features make their instructions likelier.
class ProgramDrawer {
public:
    // Keeps references to the settings and the random source, so both must outlive the drawer. The
    // wanted features become flags that the drawing can test quickly.
    ProgramDrawer(const GeneratorSettings& settings, SeedRandom& random)
        : m_settings(settings), m_random(random) {
        for (GenFeature feature : settings.features)
            m_wants[static_cast<std::size_t>(feature)] = true;
    }

    std::vector<std::string> Lines() {
        // Recent destinations belong to one program and must not leak into the next. The random
        // source is not reset, so each call gives other lines.
        m_recentR.clear();
        m_recentD.clear();
        std::vector<std::string> lines;
        for (int k = 0; k < m_settings.instructions; ++k)
            lines.push_back(m_settings.sim == SimKind::Moskar ? MoskarLine() : VarnelLine());
        return lines;
    }

private:
    bool Wants(GenFeature feature) const { return m_wants[static_cast<std::size_t>(feature)]; }
    int Pick(int lo, int hi) { return m_random.Pick(lo, hi); }

    /// A source register: a recent destination half of the time.
    std::string Source(char bank) {
        std::vector<int>& recent = bank == 'D' ? m_recentD : m_recentR;
        // With no recent destination the coin is not drawn at all, so the number of draws depends
        // on what came before. The result still follows from the seed.
        if (!recent.empty() && Pick(0, 1) == 0)
            return bank + std::to_string(recent[static_cast<std::size_t>(
                              Pick(0, static_cast<int>(recent.size()) - 1))]);
        return bank + std::to_string(Pick(1, 4));
    }
    std::string Dest(char bank) {
        const int index = Pick(1, 4);
        std::vector<int>& recent = bank == 'D' ? m_recentD : m_recentR;
        recent.push_back(index);
        // Keeps the last two destinations: 3, 1, 4 leaves 1 and 4. The same register may be there
        // twice and is then likelier to be taken.
        if (recent.size() > 2)
            recent.erase(recent.begin());
        return bank + std::to_string(index);
    }
    std::string Op() { return std::string(1, "+-*"[Pick(0, 2)]); }
    /// Each number drawn in its own statement: the operands of one
    /// expression may be evaluated in any order, and compilers differ.
    std::string Mem() {
        const int base = Pick(1, 4);
        // One of 0, 4, 8, 12 and 16.
        const int offset = 4 * Pick(0, 4);
        return "MEM[R" + std::to_string(base) + "+" + std::to_string(offset) + "]";
    }
    std::string Arith(char bank) {
        // The sources are drawn before Dest adds the new destination to the recent ones, so they
        // lean towards earlier results and not the instruction's own.
        std::string a = Source(bank);
        std::string op = Op();
        // One time in four the second operand is a number from 1 to 9; the first is a register
        // each time.
        std::string b = Pick(0, 3) == 0 ? std::to_string(Pick(1, 9)) : Source(bank);
        return Dest(bank) + " <- " + a + " " + op + " " + b;
    }
    std::string Load() {
        // The address is drawn before the destination. In one expression with Dest the order would
        // be open, and a seed could give different programs.
        std::string mem = Mem();
        return Dest('R') + " <- " + mem;
    }
    std::string Store(char bank) {
        std::string value = Source(bank);
        return Mem() + " <- " + value;
    }

    std::string VarnelLine() {
        // The weights are 4 for arithmetic, 2 or 3 for loads and 1 or 3 for stores. With neither
        // feature wanted the pick runs from 0 to 6: 0 to 3 is arithmetic, 4 and 5 a load, 6 a
        // store.
        const int loads = Wants(GenFeature::LoadUse) ? 3 : 2;
        const int stores = Wants(GenFeature::StoreComputed) ? 3 : 1;
        const int pick = Pick(0, 4 + loads + stores - 1);
        if (pick < 4)
            return Arith('R');
        if (pick < 4 + loads)
            return Load();
        return Store('R');
    }

    std::string MoskarLine() {
        // Of ten values five give arithmetic on D registers, two on R registers, one a load and
        // two a store. The wanted features do not change these shares; they are met by trying
        // again.
        const int pick = Pick(0, 9);
        if (pick < 5)
            return Arith('D');
        if (pick < 7)
            return Arith('R');
        if (pick < 8)
            return Load();
        return Store(Pick(0, 1) == 0 ? 'D' : 'R');
    }

    const GeneratorSettings& m_settings;
    SeedRandom& m_random;
    std::array<bool, GenFeatureCount> m_wants{};
    std::vector<int> m_recentR;
    std::vector<int> m_recentD;
};

// Swallows what the session reports about trial programs, which would otherwise come up for each
// attempt.
class SilentSink : public MessageSink {
public:
    void ShowMessage(std::string_view, std::string_view) override {}
};

} // namespace

std::string_view GenFeatureName(GenFeature feature) {
    return FeatureNames[static_cast<std::size_t>(feature)];
}

std::optional<GenFeature> GenFeatureFromName(std::string_view name) {
    for (std::size_t k = 0; k < FeatureNames.size(); ++k)
        if (FeatureNames[k] == name)
            return static_cast<GenFeature>(k);
    return std::nullopt;
}

// Lets Generate refuse a feature the machine cannot show before it spends attempts on it. For
// Moskar the mode is not looked at.
bool FeatureOccurs(GenFeature feature, SimKind sim, const MachineMode& mode) {
    switch (feature) {
    case GenFeature::LoadUse:
    case GenFeature::StoreComputed:
        return true;
    case GenFeature::ForwardMemWb:
        return sim == SimKind::Moskar || mode.forwarding;
    case GenFeature::UnitWait:
    case GenFeature::WawFreeze:
    case GenFeature::Occupied:
        return sim == SimKind::Moskar;
    }
    return false;
}

std::string_view LevelName(Level level) {
    return LevelNames[static_cast<std::size_t>(level)];
}

std::optional<Level> LevelFromName(std::string_view name) {
    for (std::size_t k = 0; k < LevelNames.size(); ++k)
        if (LevelNames[k] == name)
            return static_cast<Level>(k);
    return std::nullopt;
}

// Gives the bounds and wishes for a level. The features are chosen so that FeatureOccurs accepts
// them for the same machine and mode; otherwise Generate would refuse its own level.
GeneratorSettings LevelSettings(Level level, SimKind sim, const MachineMode& mode) {
    GeneratorSettings settings;
    settings.sim = sim;
    settings.mode = sim == SimKind::Moskar ? MachineMode{} : mode;
    settings.level = level;
    const bool moskar = sim == SimKind::Moskar;
    // Without forwarding every dependence waits for the write-back, and
    // Moskar's units take several cycles: their runs hold longer.
    const bool slow = moskar || !mode.forwarding;
    switch (level) {
    case Level::Easy:
        settings.instructions = 3;
        settings.holdsLeast = 1;
        settings.holdsMost = slow ? 4 : 2;
        settings.ask = {AskKind::Chart};
        break;
    case Level::Medium:
        settings.instructions = 5;
        settings.holdsLeast = slow ? 3 : 2;
        // With forwarding, Varnel's medium runs must hold 2 to 5 cells; without it 3 to 10, as on
        // Moskar.
        settings.holdsMost = slow ? 10 : 5;
        settings.features = {moskar ? GenFeature::Occupied : GenFeature::LoadUse};
        settings.ask = {AskKind::Chart, AskKind::Figures};
        break;
    case Level::Hard:
        settings.instructions = 7;
        settings.holdsLeast = slow ? 6 : 4;
        settings.holdsMost = slow ? 20 : 10;
        if (moskar)
            settings.features = {GenFeature::WawFreeze, GenFeature::Occupied, GenFeature::UnitWait};
        else if (mode.forwarding)
            settings.features = {GenFeature::LoadUse, GenFeature::StoreComputed,
                                 GenFeature::ForwardMemWb};
        else
            settings.features = {GenFeature::LoadUse, GenFeature::StoreComputed};
        // This level asks for a better order, so one must exist that saves at least one cycle.
        settings.gain = 1;
        settings.ask = {AskKind::Chart, AskKind::Figures, AskKind::Order};
        break;
    }
    return settings;
}

// SplitMix64: a counter stepped by a fixed odd number, then mixed. The unsigned arithmetic wraps
// at 2^64 by definition, so each compiler gets the same numbers; changing a constant would give
// stored seeds other programs.
std::uint64_t SeedRandom::Next() {
    m_state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = m_state;
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31U);
}

// Both ends are included, and `lo` must not be above `hi`. Pick(1, 4) has a span of 4, a remainder
// of 0 to 3 and so a result of 1 to 4. The widening keeps the span from overflowing an int.
int SeedRandom::Pick(int lo, int hi) {
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo + 1);
    return lo + static_cast<int>(Next() % span);
}

GeneratedExercise Generate(const GeneratorSettings& settings, std::uint64_t seed,
                           const Solution::SessionMaker& make, Lang lang) {
    GeneratedExercise result;
    // Reads the attempts at the moment it is called, so settings refused before the loop report 0.
    const auto notFound = [&] {
        result.error =
            FormatText(Text(TextId::GeneratorNotFound, lang),
                       {std::to_string(result.attempts), std::to_string(settings.instructions),
                        std::to_string(settings.holdsLeast), std::to_string(settings.holdsMost)});
        return result;
    };
    for (GenFeature feature : settings.features)
        if (!FeatureOccurs(feature, settings.sim, settings.mode)) {
            result.error = std::string(Text(TextId::GeneratorFeatureElsewhere, lang)) +
                           std::string(GenFeatureName(feature));
            return result;
        }
    if (settings.instructions < 1 || settings.instructions > MaxInstructions ||
        settings.holdsLeast > settings.holdsMost || settings.holdsMost < 0)
        return notFound();

    // Declared before the session, so it is destroyed after it and is there for the session's
    // whole life.
    SilentSink sink;
    const std::unique_ptr<Session> session = make(sink);
    // The modes are set once, before the first run, and hold for all attempts.
    if (session->HasModes()) {
        session->SetSplitFetch(settings.mode.splitFetch);
        session->SetForwarding(settings.mode.forwarding);
    }
    // Made once, outside the loop: seeding it again for each attempt would draw the same program
    // every time.
    SeedRandom random(seed);
    ProgramDrawer drawer(settings, random);
    std::int64_t orders = 0;
    // Both limits are tested between attempts, so a search that has begun may take the count past
    // the order budget.
    while (result.attempts < GenerateAttempts && orders < GenerateOrderBudget) {
        ++result.attempts;
        const std::vector<std::string> lines = drawer.Lines();
        // The session is reused, so the program of the last attempt has to go first.
        session->ClearAll();
        // Widens each char to one UTF-16 unit, which is right because the drawn lines are plain
        // ASCII.
        for (const std::string& line : lines)
            session->Insert(std::u16string(line.begin(), line.end()));
        session->DetermineDependencies();
        session->RunToEnd();
        // The order search comes second, so it is spent only on runs that already fit.
        if (!MeetsRun(*session, settings) || !MeetsGain(*session, settings, orders))
            continue;

        Exercise exercise;
        // Takes the program as the session saves it, in the form of a program file, and not the
        // drawn lines.
        exercise.program = session->SaveBytes();
        exercise.sim = settings.sim;
        exercise.mode = settings.sim == SimKind::Moskar ? MachineMode{} : settings.mode;
        // An exercise that asks nothing could be written but not read back, so an empty wish
        // becomes the chart.
        exercise.ask = settings.ask.empty() ? std::vector<AskKind>{AskKind::Chart} : settings.ask;
        // The seed as it was given, not the state reached: drawing again starts from here and
        // passes through the same failed attempts.
        exercise.seed = seed;
        if (settings.level)
            exercise.level = LevelName(*settings.level);
        result.exercise = std::move(exercise);
        return result;
    }
    return notFound();
}

} // namespace tesmarin
