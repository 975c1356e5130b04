/*
 * Reads an exercise file into an Exercise, writes one back, and holds the words and captions for
 * what can be asked. ReadExercise gives the bytes to an ExerciseReader, which parses the JSON,
 * settles that it is an exercise of this version, and then takes the members step by step. The
 * first step that fails stores its error and the later ones are skipped. WriteExercise goes the
 * other way through a JsonWriter, in a fixed order of keys. Members with other keys pass through
 * both ways as raw JSON text.
 */
#include "Exercise.h"
#include "Generate.h"
#include "chart/JsonWriter.h"
#include "model/TextFormat.h"
#include "session/ProgramFile.h"
#include "support/JsonReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace tesmarin {

// The message of another version states the one this program reads.
static_assert(StatesNumber(Text(TextId::ExerciseVersion, Lang::Hu), ExerciseFileVersion) &&
              StatesNumber(Text(TextId::ExerciseVersion, Lang::En), ExerciseFileVersion));
// Ties the limit to the sentence that states it in both languages: changing MaxExerciseCycle alone
// stops the build.
static_assert(StatesNumber(Text(TextId::ToolBadCycles, Lang::Hu), MaxExerciseCycle) &&
              StatesNumber(Text(TextId::ToolBadCycles, Lang::En), MaxExerciseCycle));

namespace {

using support::JsonValue;

// Indexed by the value of AskKind, so the words must stand in the enum's order. Swapping two of
// them would compile and change the meaning of existing files.
constexpr std::array<std::string_view, AskKindCount> AskNames = {"chart", "step", "figures", "deps",
                                                                 "order"};
// Indexed by the value of Figure. A std::array fills missing entries with empty ones and still
// compiles, so a larger FigureCount needs a new entry here and in FigureLabels.
constexpr std::array<std::string_view, FigureCount> FigureNames = {
    "cycles", "cpi", "raw", "war", "waw", "occupied", "forwardings"};
constexpr std::array<TextId, FigureCount> FigureLabels = {
    TextId::StatCycles, TextId::StatCpi,      TextId::StatRaw,        TextId::StatWar,
    TextId::StatWaw,    TextId::StatOccupied, TextId::StatForwardings};

/// The keys this program reads and writes, in the order it writes them.
constexpr std::array<std::string_view, 15> KnownKeys = {
    "tesmarin", "version", "title",   "text",    "sim",   "pipe", "forwarding", "ask",
    "rows",     "cycles",  "figures", "program", "lines", "seed", "level"};

/// A number's text as the file wrote it, cut short when it is long.
std::string Shown(std::string_view bytes, const JsonValue& value) {
    std::string text(bytes.substr(value.begin, value.end - value.begin));
    // Counts bytes, not characters. The callers pass numbers, which are plain ASCII in JSON, so
    // the cut cannot split a character.
    if (text.size() > 40)
        text = text.substr(0, 40) + "…";
    return text;
}

/// The 1-based line of a byte of the file.
int LineOf(std::string_view bytes, std::size_t at) {
    at = std::min(at, bytes.size());
    return 1 +
           static_cast<int>(std::count(bytes.begin(), bytes.begin() + static_cast<long>(at), '\n'));
}

// Reads one file, once. The helpers look members up through m_root, which points into the document
// held by Read, so they may run only while Read does. Each reading step returns true to go on, or
// false after storing its error with Failed.
class ExerciseReader {
public:
    explicit ExerciseReader(std::string_view bytes) : m_bytes(bytes) {}

    ExerciseRead Read() {
        ExerciseRead result;
        std::size_t failedAt = 0;
        const std::optional<JsonValue> document = support::ParseJson(m_bytes, failedAt);
        if (!document)
            return Fail(TextId::ExerciseBadJson, "", std::to_string(LineOf(m_bytes, failedAt)));
        if (document->kind != JsonValue::Kind::Object)
            return Fail(TextId::ExerciseNotExercise, "tesmarin");
        m_root = &*document;
        // Done before the first lookup, so that no Find has to choose between two values of one
        // key. Unknown keys are compared too, but objects nested inside a value are not looked
        // into.
        for (std::size_t k = 0; k < m_root->members.size(); ++k)
            for (std::size_t j = 0; j < k; ++j)
                if (m_root->members[j].first == m_root->members[k].first)
                    return Fail(TextId::ExerciseRepeatedKey, m_root->members[k].first);

        // The tag comes before the version, so a JSON file of some other kind is called not an
        // exercise instead of an exercise of another version.
        const JsonValue* tag = m_root->Find("tesmarin");
        if (tag == nullptr || tag->kind != JsonValue::Kind::String || tag->string != "exercise")
            return Fail(TextId::ExerciseNotExercise, "tesmarin");
        const JsonValue* version = m_root->Find("version");
        if (version == nullptr)
            return Fail(TextId::ExerciseMissingKey, "version");
        if (version->kind != JsonValue::Kind::Number)
            return WrongType("version", TextId::ExerciseTypeNumber);
        // Compares the value and not its spelling, so 1.0 passes like 1. The error shows the
        // number as the file spells it.
        if (version->number != ExerciseFileVersion)
            return Fail(TextId::ExerciseVersion, "version", Shown(m_bytes, *version));

        Exercise exercise;
        // The chain stops at the first step that returns false, so m_failure holds that step's
        // error and no later one replaces it. The order of the steps therefore decides which error
        // is told when a file has several.
        if (!ReadText("title", exercise.title) || !ReadText("text", exercise.text) ||
            !ReadMachine(exercise) || !ReadAsk(exercise) ||
            !ReadNumbers("rows", MaxInstructions, exercise.rows) ||
            !ReadNumbers("cycles", MaxExerciseCycle, exercise.cycles) || !ReadFigures(exercise) ||
            !ReadProgram(exercise) || !CheckLines() || !ReadDrawn(exercise))
            return std::move(m_failure);
        // The value is cut out of the file by its offsets instead of being rebuilt from the parsed
        // tree, which keeps its spacing and the spelling of its numbers. Known keys are left out
        // because WriteExercise writes them itself; keeping them here would give each twice.
        for (const auto& [key, value] : m_root->members)
            if (std::find(KnownKeys.begin(), KnownKeys.end(), key) == KnownKeys.end())
                exercise.unknown.emplace_back(
                    key, std::string(m_bytes.substr(value.begin, value.end - value.begin)));
        result.exercise = std::move(exercise);
        return result;
    }

private:
    static ExerciseRead Fail(TextId reason, std::string key, std::string detail = {}) {
        ExerciseRead failed;
        // Leaves `expected` and `most` at their defaults; WrongType and ReadNumbers set them
        // afterwards for the reasons that use them.
        failed.error = ExerciseError{reason, std::move(key), std::move(detail)};
        return failed;
    }
    static ExerciseRead WrongType(std::string key, TextId type) {
        ExerciseRead failed = Fail(TextId::ExerciseWrongType, std::move(key));
        failed.error.expected = type;
        return failed;
    }
    /// Records a failure for Read to return; always false.
    bool Failed(ExerciseRead failure) {
        m_failure = std::move(failure);
        return false;
    }

    /// A member that is absent or null reads as not given.
    const JsonValue* Given(std::string_view key) const {
        const JsonValue* value = m_root->Find(key);
        return value == nullptr || value->kind == JsonValue::Kind::Null ? nullptr : value;
    }

    // An absent or null member succeeds and leaves `out` as it was, which for a new Exercise is
    // the empty text.
    bool ReadText(std::string_view key, std::string& out) {
        const JsonValue* value = Given(key);
        if (value == nullptr)
            return true;
        if (value->kind != JsonValue::Kind::String)
            return Failed(WrongType(std::string(key), TextId::ExerciseTypeText));
        out = value->string;
        return true;
    }

    /// "seed": a whole number from 0 to 2^64 - 1, read from its digits as
    /// written (a double would lose the last ones); "level": a level's word.
    bool ReadDrawn(Exercise& exercise) {
        if (const JsonValue* seed = Given("seed")) {
            if (seed->kind != JsonValue::Kind::Number)
                return Failed(WrongType("seed", TextId::ExerciseTypeNumber));
            const std::string_view digits = m_bytes.substr(seed->begin, seed->end - seed->begin);
            std::uint64_t number = 0;
            // Reading as unsigned takes no minus sign and stops at a point or an exponent, and the
            // test of `end` then refuses the rest. So "-1", "1.5" and "1e3" fail, and so does
            // 18446744073709551616, one above the largest value.
            const auto [end, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), number);
            if (error != std::errc() || end != digits.data() + digits.size())
                return Failed(Fail(TextId::ExerciseBadValue, "seed", Shown(m_bytes, *seed)));
            exercise.seed = number;
        }
        if (const JsonValue* level = Given("level")) {
            if (level->kind != JsonValue::Kind::String)
                return Failed(WrongType("level", TextId::ExerciseTypeText));
            // Checked against the generator's own words, so a level that was read can be turned
            // back into a Level. It does not depend on "seed": either may stand without the other.
            if (!LevelFromName(level->string))
                return Failed(Fail(TextId::ExerciseBadValue, "level", level->string));
            exercise.level = level->string;
        }
        return true;
    }

    // "sim" is required and read first, because it decides which values of "pipe" and "forwarding"
    // are allowed. Those two are optional, but a wrong type in them is an error for both machines.
    bool ReadMachine(Exercise& exercise) {
        const JsonValue* sim = Given("sim");
        if (sim == nullptr)
            return Failed(Fail(TextId::ExerciseMissingKey, "sim"));
        if (sim->kind != JsonValue::Kind::String)
            return Failed(WrongType("sim", TextId::ExerciseTypeText));
        if (sim->string == "varnel")
            exercise.sim = SimKind::Varnel;
        else if (sim->string == "moskar")
            exercise.sim = SimKind::Moskar;
        else
            return Failed(Fail(TextId::ExerciseBadValue, "sim", sim->string));

        const JsonValue* pipe = Given("pipe");
        const JsonValue* forwarding = Given("forwarding");
        if (pipe != nullptr && pipe->kind != JsonValue::Kind::String)
            return Failed(WrongType("pipe", TextId::ExerciseTypeText));
        if (forwarding != nullptr && forwarding->kind != JsonValue::Kind::Boolean)
            return Failed(WrongType("forwarding", TextId::ExerciseTypeBool));
        // A null "pipe", which is what WriteExercise writes for Moskar, arrives here as a null
        // pointer and passes.
        if (exercise.sim == SimKind::Moskar) {
            // One pipe, always forwarding: only what says so is taken.
            if (pipe != nullptr && pipe->string != "simple")
                return Failed(Fail(TextId::ExerciseMoskarSetting, "pipe"));
            if (forwarding != nullptr && !forwarding->boolean)
                return Failed(Fail(TextId::ExerciseMoskarSetting, "forwarding"));
            exercise.mode = MachineMode{};
            return true;
        }
        // A setting that is not given keeps the default of MachineMode.
        if (pipe != nullptr) {
            if (pipe->string == "split")
                exercise.mode.splitFetch = true;
            else if (pipe->string != "simple")
                return Failed(Fail(TextId::ExerciseBadValue, "pipe", pipe->string));
        }
        if (forwarding != nullptr)
            exercise.mode.forwarding = forwarding->boolean;
        return true;
    }

    /// A list of words, each named by `known`; the asked kinds and figures.
    template <typename Kind, typename FromName>
    bool ReadWords(std::string_view key, FromName fromName, std::vector<Kind>& out) {
        // An absent list succeeds and leaves `out` empty; a list that must be there is checked by
        // the caller, as ReadAsk does.
        const JsonValue* value = Given(key);
        if (value == nullptr)
            return true;
        if (value->kind != JsonValue::Kind::Array)
            return Failed(WrongType(std::string(key), TextId::ExerciseTypeTexts));
        for (const JsonValue& item : value->items) {
            if (item.kind != JsonValue::Kind::String)
                return Failed(WrongType(std::string(key), TextId::ExerciseTypeTexts));
            const std::optional<Kind> kind = fromName(item.string);
            if (!kind)
                return Failed(Fail(TextId::ExerciseBadValue, std::string(key), item.string));
            // A repeated word is dropped without an error and the first place counts: "raw",
            // "cpi", "raw" gives raw, cpi.
            if (std::find(out.begin(), out.end(), *kind) == out.end())
                out.push_back(*kind);
        }
        return true;
    }

    // Needs its own checks around ReadWords, which takes both an absent and an empty list as fine.
    // The two get different reasons: a missing key before the call, nothing asked after it.
    bool ReadAsk(Exercise& exercise) {
        if (Given("ask") == nullptr)
            return Failed(Fail(TextId::ExerciseMissingKey, "ask"));
        if (!ReadWords("ask", AskKindFromName, exercise.ask))
            return false;
        if (exercise.ask.empty())
            return Failed(Fail(TextId::ExerciseNothingAsked, "ask"));
        return true;
    }

    // An empty result is kept as it is. AskedFigures fills in the machine's figures when they are
    // needed, so a save does not turn the default into a fixed list.
    bool ReadFigures(Exercise& exercise) {
        return ReadWords("figures", FigureFromName, exercise.figures);
    }

    /// Whole numbers from 1 to `most`, kept ascending and each once.
    bool ReadNumbers(std::string_view key, int most, std::vector<int>& out) {
        const JsonValue* value = Given(key);
        if (value == nullptr)
            return true;
        if (value->kind != JsonValue::Kind::Array)
            return Failed(WrongType(std::string(key), TextId::ExerciseTypeNumbers));
        for (const JsonValue& item : value->items) {
            if (item.kind != JsonValue::Kind::Number)
                return Failed(WrongType(std::string(key), TextId::ExerciseTypeNumbers));
            // Also refuses a huge number, infinity after reading and NaN.
            if (!(item.number >= 1 && item.number <= most) ||
                item.number != std::floor(item.number)) {
                // Fail has no parameter for the limit, so it is added before the error is stored;
                // ExerciseErrorText puts it into the sentence.
                ExerciseRead failed =
                    Fail(TextId::ExerciseOutOfRange, std::string(key), Shown(m_bytes, item));
                failed.error.most = most;
                return Failed(std::move(failed));
            }
            // The cast loses nothing: the value is whole and lies between 1 and `most`.
            out.push_back(static_cast<int>(item.number));
        }
        // std::unique removes only equal neighbours, so the sort has to come first: 5, 2, 5
        // becomes 2, 5, 5 and then 2, 5.
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return true;
    }

    // The key must be there, but an empty string is valid base64 and gives a program of no bytes.
    // Whether the bytes make a usable program is not checked here.
    bool ReadProgram(Exercise& exercise) {
        const JsonValue* program = Given("program");
        if (program == nullptr)
            return Failed(Fail(TextId::ExerciseMissingKey, "program"));
        if (program->kind != JsonValue::Kind::String)
            return Failed(WrongType("program", TextId::ExerciseTypeText));
        std::optional<std::string> bytes = DecodeBase64(program->string);
        if (!bytes)
            return Failed(Fail(TextId::ExerciseBadBase64, "program"));
        exercise.program = std::move(*bytes);
        return true;
    }

    /// "lines" is for a reader only, but a wrong type is still named.
    bool CheckLines() {
        // The lines are not compared with the program, so a file whose "lines" were edited by hand
        // still loads and runs the program in its bytes.
        const JsonValue* lines = Given("lines");
        if (lines == nullptr)
            return true;
        if (lines->kind != JsonValue::Kind::Array)
            return Failed(WrongType("lines", TextId::ExerciseTypeTexts));
        for (const JsonValue& item : lines->items)
            if (item.kind != JsonValue::Kind::String)
                return Failed(WrongType("lines", TextId::ExerciseTypeTexts));
        return true;
    }

    // A view, not a copy: the caller's bytes must stay alive during the read. The offsets in every
    // JsonValue count from its start.
    std::string_view m_bytes;
    // Set by Read once the document is known to be an object; Given uses it without a test.
    const JsonValue* m_root = nullptr;
    // Filled by Failed and moved out by Read, so it has a meaning only after a step has returned
    // false.
    ExerciseRead m_failure;
};

} // namespace

// The value is used as an index without a range check, so it must be one of the enum's own.
std::string_view AskKindName(AskKind kind) {
    return AskNames[static_cast<std::size_t>(kind)];
}

// The match is exact, case included: "chart" is found and "Chart" is not.
std::optional<AskKind> AskKindFromName(std::string_view name) {
    for (std::size_t k = 0; k < AskNames.size(); ++k)
        if (AskNames[k] == name)
            return static_cast<AskKind>(k);
    return std::nullopt;
}

std::string_view FigureName(Figure figure) {
    return FigureNames[static_cast<std::size_t>(figure)];
}

std::optional<Figure> FigureFromName(std::string_view name) {
    for (std::size_t k = 0; k < FigureNames.size(); ++k)
        if (FigureNames[k] == name)
            return static_cast<Figure>(k);
    return std::nullopt;
}

TextId FigureLabel(Figure figure) {
    return FigureLabels[static_cast<std::size_t>(figure)];
}

// The order of the list is the order in which AskedFigures hands the figures on.
std::vector<Figure> DefaultFigures(SimKind sim) {
    if (sim == SimKind::Moskar)
        return {Figure::Cycles, Figure::Cpi,      Figure::Raw,        Figure::War,
                Figure::Waw,    Figure::Occupied, Figure::Forwardings};
    return {Figure::Cycles, Figure::Cpi, Figure::Raw, Figure::Occupied, Figure::Forwardings};
}

bool Exercise::Asks(AskKind kind) const {
    return std::find(ask.begin(), ask.end(), kind) != ask.end();
}

std::vector<Figure> Exercise::AskedFigures() const {
    return figures.empty() ? DefaultFigures(sim) : figures;
}

// The cases group the reasons by the values their sentences take, and the order inside the braces
// is the order in which FormatText gets them. A new reason that takes something other than key and
// detail needs its own case; otherwise it falls to the default.
std::string ExerciseErrorText(const ExerciseError& error, Lang lang) {
    switch (error.reason) {
    case TextId::ExerciseWrongType:
    case TextId::AnswerWrongType:
        return FormatText(Text(error.reason, lang), {error.key, Text(error.expected, lang)});
    case TextId::ExerciseOutOfRange:
        return FormatText(Text(error.reason, lang),
                          {error.key, error.detail, std::to_string(error.most)});
    // These sentences take the detail alone: for broken exercise JSON the line number, for another
    // version the number found.
    case TextId::ExerciseBadJson:
    case TextId::AnswerBadJson:
    case TextId::ExerciseVersion:
        return FormatText(Text(error.reason, lang), {error.detail});
    default:
        return FormatText(Text(error.reason, lang), {error.key, error.detail});
    }
}

// Adds members to an object the caller has already opened and must close. All four lists are
// written even when empty, and for rows, cycles and figures an empty list reads back as no
// restriction. The figures come separately so that the caller chooses between the stored list and
// the one with defaults filled in.
void WriteAskedMembers(JsonWriter& json, const Exercise& exercise,
                       std::span<const Figure> figures) {
    json.Key("ask").BeginArray();
    for (const AskKind kind : exercise.ask)
        json.String(AskKindName(kind));
    json.EndArray();
    json.Key("rows").BeginArray();
    for (const int row : exercise.rows)
        json.Number(row);
    json.EndArray();
    json.Key("cycles").BeginArray();
    for (const int cycle : exercise.cycles)
        json.Number(cycle);
    json.EndArray();
    json.Key("figures").BeginArray();
    for (const Figure figure : figures)
        json.String(FigureName(figure));
    json.EndArray();
}

ExerciseRead ReadExercise(std::string_view bytes) {
    return ExerciseReader(bytes).Read();
}

std::string WriteExercise(const Exercise& exercise) {
    std::string out;
    JsonWriter json(out);
    using Layout = JsonWriter::Layout;
    json.BeginObject(Layout::Lines);
    json.Key("tesmarin").String("exercise");
    json.Key("version").Number(ExerciseFileVersion);
    json.Key("title").String(exercise.title);
    json.Key("text").String(exercise.text);
    const bool moskar = exercise.sim == SimKind::Moskar;
    json.Key("sim").String(moskar ? "moskar" : "varnel");
    // Writes for Moskar just what ReadMachine accepts for it: no pipe, and forwarding on.
    if (moskar) {
        json.Key("pipe").Null();
        json.Key("forwarding").Bool(true);
    } else {
        json.Key("pipe").String(exercise.mode.splitFetch ? "split" : "simple");
        json.Key("forwarding").Bool(exercise.mode.forwarding);
    }
    // Passes the stored figures and not AskedFigures, so an empty list stays empty and the
    // exercise read back compares equal.
    WriteAskedMembers(json, exercise, exercise.figures);
    json.Key("program").String(EncodeBase64(exercise.program));
    // Worked out from the program's bytes at each save, so the readable lines follow the program
    // and need no field in Exercise.
    json.Key("lines").Strings(DecodeProgramFile(exercise.program).lines.Lines(), Layout::Lines);
    // Written as its decimal digits, the form ReadDrawn parses, so a seed up to
    // 18446744073709551615 comes back whole.
    if (exercise.seed)
        json.Key("seed").Literal(std::to_string(*exercise.seed));
    if (!exercise.level.empty())
        json.Key("level").String(exercise.level);
    // The value is JSON text already, so writing it as a string would quote it a second time. None
    // of these keys may be a known one: the file would then hold it twice, and the reader refuses
    // that.
    for (const auto& [key, value] : exercise.unknown)
        json.TextKey(key).Literal(value);
    json.EndObject();
    out += '\n';
    return out;
}

} // namespace tesmarin
