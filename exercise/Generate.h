// The exercise generator: a program drawn at random, kept when its complete
// run has what the teacher asked for. The same settings and seed give the
// same exercise on every machine, natively and in the page, because the
// numbers come from a generator of our own and never from a library's
// distributions, whose output differs between standard libraries.
#pragma once

#include "Exercise.h"
#include "Mark.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesmarin {

/// What a generated program must show at least once.
enum class GenFeature : std::uint8_t {
    LoadUse,       ///< a load and a later instruction reading what it loaded
    ForwardMemWb,  ///< a forwarding log line from MEM/WB
    StoreComputed, ///< a store of a register an earlier arithmetic instruction wrote
    UnitWait,      ///< Moskar: a unit's result held at the unit's last stage
    WawFreeze,     ///< Moskar: a cell frozen for a write after write
    Occupied,      ///< Moskar: a cell held because the next (shared) stage is taken
};
inline constexpr int GenFeatureCount = 6;

/// The feature's word in the tool and the exercise file ("load-use", ...).
std::string_view GenFeatureName(GenFeature feature);
std::optional<GenFeature> GenFeatureFromName(std::string_view name);
/// Whether the feature can occur on the machine in `mode` (MEM/WB forwarding
/// needs forwarding on; the units' features are Moskar's).
bool FeatureOccurs(GenFeature feature, SimKind sim, const MachineMode& mode);

enum class Level : std::uint8_t { Easy, Medium, Hard };
inline constexpr int LevelCount = 3;
/// "easy", "medium", "hard".
std::string_view LevelName(Level level);
std::optional<Level> LevelFromName(std::string_view name);

struct GeneratorSettings {
    SimKind sim = SimKind::Varnel;
    MachineMode mode;
    int instructions = 4; ///< 1 to MaxInstructions
    int holdsLeast = 0;   ///< held cells (A*, F*) of the complete run, at least
    int holdsMost = 4;    ///< and at most
    std::vector<GenFeature> features;
    int gain = 0; ///< the best order saves at least this many cycles
    std::vector<AskKind> ask = {AskKind::Chart};
    std::optional<Level> level; ///< the preset the settings came from, if any

    bool operator==(const GeneratorSettings&) const = default;
};

/// The preset of a level for a machine mode (see the README's "For teachers").
GeneratorSettings LevelSettings(Level level, SimKind sim, const MachineMode& mode);

/// A small generator of our own: splitmix64, and a range taken by the
/// remainder, the same on every platform.
class SeedRandom {
public:
    explicit SeedRandom(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t Next();
    /// A whole number from lo to hi, both included.
    int Pick(int lo, int hi);

private:
    std::uint64_t m_state;
};

struct GeneratedExercise {
    std::optional<Exercise> exercise; ///< none when no program met the settings
    std::string error;                ///< why, as one sentence in the language asked
    int attempts = 0;                 ///< programs drawn
};

/// The most programs Generate draws before it gives up.
inline constexpr int GenerateAttempts = 3000;
/// The most orders the best-order searches of one Generate weigh: eight
/// instructions have up to 40,320 orders, so a gain no program reaches
/// gives up after a few dozen searches rather than thousands.
inline constexpr std::int64_t GenerateOrderBudget = 200'000;

/// Draws programs until one's complete run on the machine `make` gives has
/// every property of `settings`, and makes it an exercise: the program as
/// "Ment" writes it, the machine and mode, what is asked, and the seed and
/// level in its "seed" and "level" members. Gives up with a message after
/// GenerateAttempts programs, once the best-order searches have weighed
/// GenerateOrderBudget orders, or at once for a feature the machine lacks.
GeneratedExercise Generate(const GeneratorSettings& settings, std::uint64_t seed,
                           const Solution::SessionMaker& make, Lang lang = Lang::Hu);

} // namespace tesmarin
