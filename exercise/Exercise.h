// An exercise: a program, the machine it runs on, what the teacher wrote
// and what the student is asked to work out; and its file (.tesmarin), a
// small JSON document every front end reads and writes with these calls.
#pragma once

#include "model/SimKind.h"
#include "model/Texts.h"
#include "session/Session.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tesmarin {

class JsonWriter;

/// What an exercise asks for.
enum class AskKind : std::uint8_t {
    Chart,   ///< the cells of the complete run (some rows and cycles, or all)
    Step,    ///< the next column before each "Lépés"
    Figures, ///< some of the run's figures
    Deps,    ///< the lines of "Adatfüggések"
    Order,   ///< an order that keeps the meaning and reaches the best order's cycles
};
inline constexpr int AskKindCount = 5;

/// The figures an exercise can ask for, named as the run's JSON document
/// names them under "stats".
enum class Figure : std::uint8_t { Cycles, Cpi, Raw, War, Waw, Occupied, Forwardings };
inline constexpr int FigureCount = 7;

/// The word of the exercise file and of the tool for a kind ("chart", ...).
std::string_view AskKindName(AskKind kind);
std::optional<AskKind> AskKindFromName(std::string_view name);
/// The word of the exercise file and of the answers for a figure ("cycles",
/// "cpi", "raw", "war", "waw", "occupied", "forwardings").
std::string_view FigureName(Figure figure);
std::optional<Figure> FigureFromName(std::string_view name);
/// The figure's caption as the run's statistics show it ("Ciklusok", "CPI"…).
TextId FigureLabel(Figure figure);
/// The figures asked when an exercise names none: those the machine has
/// (Varnel holds nothing for WAR or WAW).
std::vector<Figure> DefaultFigures(SimKind sim);

struct Exercise {
    /// The program as a program file's bytes: loaded as "Betölt" loads a
    /// file, so every encoding and every rejected line behaves the same.
    std::string program;
    SimKind sim = SimKind::Varnel;
    /// Varnel's pipe type and "Forwarding" box; Moskar has one pipe and
    /// always forwards (forwarding on, simple).
    MachineMode mode;
    std::string title; ///< the teacher's title, UTF-8, shown as written; may be empty
    std::string text;  ///< the teacher's instructions, UTF-8, shown as written; may be empty
    /// What is asked, each kind once, in the order the file names them.
    std::vector<AskKind> ask;
    /// chart, step: the 1-based rows and clock cycles asked, ascending, each
    /// once; empty asks all. A cell is asked when both its row and its cycle
    /// are; the others are shown filled in as hints.
    std::vector<int> rows;
    std::vector<int> cycles;
    /// figures: which, each once, in the file's order; empty asks DefaultFigures.
    std::vector<Figure> figures;
    /// An exercise drawn by the generator: the seed it was drawn with and
    /// the level ("easy", "medium", "hard"; empty when drawn by details).
    /// Neither is there for an exercise made from a program.
    std::optional<std::uint64_t> seed;
    std::string level;
    /// The file's members this program does not know, each with its value's
    /// JSON text exactly as the file had it, in the file's order: a save
    /// writes them back after the known ones.
    std::vector<std::pair<std::string, std::string>> unknown;

    bool Asks(AskKind kind) const;
    /// The figures asked: `figures`, or the machine's default.
    std::vector<Figure> AskedFigures() const;

    bool operator==(const Exercise&) const = default;
};

/// The version of the exercise file this program writes and reads.
inline constexpr int ExerciseFileVersion = 1;
/// The largest row and clock cycle an exercise may name.
inline constexpr int MaxExerciseCycle = 1000;

/// Why a file is not an exercise this program can use: a reason of the
/// catalogue and what it names (a key, a value, a line).
struct ExerciseError {
    TextId reason = TextId::ExerciseBadJson;
    std::string key;    ///< the key the reason is about ("rows"); empty for the whole file
    std::string detail; ///< the value or line the reason names, when it names one
    /// ExerciseWrongType: what the value should be (ExerciseTypeText, ...).
    TextId expected = TextId::ExerciseTypeText;
    int most = 0; ///< ExerciseOutOfRange: the largest number the key takes
};

/// The error as one sentence in `lang`, naming the key and the reason.
std::string ExerciseErrorText(const ExerciseError& error, Lang lang = Lang::Hu);

struct ExerciseRead {
    std::optional<Exercise> exercise; ///< none when the file cannot be used
    ExerciseError error{};            ///< why, when there is no exercise
};

/// Reads an exercise file's bytes. The file is a JSON object with
/// "tesmarin": "exercise" and "version": 1; its program is "program", the
/// base64 of the program file's bytes ("lines", the same program as text
/// for a reader, is not read: the bytes win). Unknown members are kept.
/// Anything else (another version, broken JSON, a wrong type, a number out of
/// range, invalid base64, a key given twice) is an error naming the key.
ExerciseRead ReadExercise(std::string_view bytes);

/// The file of an exercise: every known key in a fixed order, then the
/// unknown members as they were read, one member a line, UTF-8, ending in a
/// line break. Reading it gives the same exercise back.
std::string WriteExercise(const Exercise& exercise);

/// Writes what the exercise asks as the file names it: the members "ask",
/// "rows", "cycles" and "figures" (the figures given).
void WriteAskedMembers(JsonWriter& json, const Exercise& exercise, std::span<const Figure> figures);

/// The base64 of bytes (the standard alphabet, "=" padding, no line breaks).
std::string EncodeBase64(std::string_view bytes);
/// Bytes from standard base64 with its padding; none for any other text.
std::optional<std::string> DecodeBase64(std::string_view text);

} // namespace tesmarin
