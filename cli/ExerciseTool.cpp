/*
 * Runs the exercise subcommands of the command line: marking an answer, showing a sheet, making an
 * exercise from a program, and generating new ones. Parse turns the arguments into one
 * ExerciseOptions, checking each value as it comes and the combinations at the end, and everything
 * after it relies on those checks. RunExerciseTool then reads the input files and hands the work
 * to the exercise functions. Errors travel as strings, where an empty one means success, and
 * become a ToolResult in Failed. Generated or made exercises go either into the result's output
 * text or into files.
 */
#include "ExerciseTool.h"

#include "chart/JsonWriter.h"
#include "exercise/Exercise.h"
#include "exercise/Generate.h"
#include "exercise/Mark.h"
#include "exercise/Sheet.h"
#include "machines/Machines.h"
#include "model/SystemReason.h"
#include "model/TextFormat.h"
#include "session/ProgramFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <optional>

namespace tesmarin::cli {
namespace {

enum class Sub { Check, Show, Make, New };
// The order carries meaning: Allowed takes everything from Level on as belonging to `new`, and
// Parse takes Instructions to Gain as the detailed settings. A new option has to be placed with
// both ranges in mind.
enum class Opt {
    Format,
    Key,
    Sim,
    Pipe,
    Forwarding,
    Ask,
    Rows,
    Cycles,
    Figures,
    Output,
    Lang,
    Level,
    Instructions,
    Holds,
    Feature,
    Gain,
    Seed,
    Count,
    Out,
};
// Sizes the array of seen flags in Parse, so Out has to stay the last enumerator.
constexpr int OptCount = static_cast<int>(Opt::Out) + 1;

std::optional<Opt> FindOpt(std::string_view name) {
    // Both "--output" and "-o" lead to the same Opt, so giving the two together counts as a
    // repeated option.
    static constexpr std::pair<std::string_view, Opt> Names[] = {
        {"--format", Opt::Format},
        {"--key", Opt::Key},
        {"--sim", Opt::Sim},
        {"--pipe", Opt::Pipe},
        {"--forwarding", Opt::Forwarding},
        {"--ask", Opt::Ask},
        {"--rows", Opt::Rows},
        {"--cycles", Opt::Cycles},
        {"--figures", Opt::Figures},
        {"--output", Opt::Output},
        {"-o", Opt::Output},
        {"--lang", Opt::Lang},
        {"--level", Opt::Level},
        {"--instructions", Opt::Instructions},
        {"--holds", Opt::Holds},
        {"--feature", Opt::Feature},
        {"--gain", Opt::Gain},
        {"--seed", Opt::Seed},
        {"--count", Opt::Count},
        {"--out", Opt::Out}};
    // The whole word has to match; abbreviations are not accepted.
    for (const auto& [word, opt] : Names)
        if (word == name)
            return opt;
    return std::nullopt;
}

bool Allowed(Sub sub, Opt opt) {
    if (opt == Opt::Lang)
        return true;
    switch (sub) {
    case Sub::Check:
        return opt == Opt::Format;
    case Sub::Show:
        return opt == Opt::Format || opt == Opt::Key;
    case Sub::Make:
        return opt == Opt::Sim || opt == Opt::Pipe || opt == Opt::Forwarding || opt == Opt::Ask ||
               opt == Opt::Rows || opt == Opt::Cycles || opt == Opt::Figures || opt == Opt::Output;
    case Sub::New:
        return opt == Opt::Sim || opt == Opt::Pipe || opt == Opt::Forwarding || opt == Opt::Ask ||
               opt >= Opt::Level;
    }
    return false;
}

struct ExerciseOptions {
    Sub sub = Sub::Check;
    std::vector<std::string> files;
    bool json = false;
    SheetFormat sheet = SheetFormat::Text;
    bool key = false;
    // Filled by the options of `make` and completed there with the program; `new` takes just the
    // simulator, mode and asked kinds from it.
    Exercise made;
    // Records that a pipe or forwarding switch appeared, which the mode itself cannot show when
    // the value given equals the default.
    bool modeGiven = false;
    std::string output;
    // exercise new
    std::optional<Level> level;
    // These stay empty until given, so NewExercises can tell an explicit "--gain 0" from no gain
    // option at all.
    std::optional<int> instructions;
    std::optional<std::pair<int, int>> holds;
    std::optional<std::vector<GenFeature>> features;
    std::optional<int> gain;
    std::string detail; ///< the first detailed setting given, for the error beside --level
    std::uint64_t seed = 1;
    int count = 1;
    std::string outDir;
};

/// A whole number from `least` to `most`, nothing else.
std::optional<int> ReadWhole(std::string_view text, int least, int most) {
    int n = 0;
    // from_chars stops at the first character that does not fit, so `end` is compared with the end
    // of the text: "12x" reads 12 but is refused. It takes no leading space or plus sign, and a
    // number too large for int comes back as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || n < least ||
        n > most)
        return std::nullopt;
    return n;
}

/// The held cycles of `exercise new`: "A..B", or "N" for exactly N.
std::optional<std::pair<int, int>> ReadHolds(std::string_view text) {
    constexpr int Most = 99;
    const std::size_t dots = text.find("..");
    // When there are no dots, substr with npos keeps the whole text, so "4" gives 4 and 4. "3..7"
    // gives 3 and 7, "7..3" is refused, and so is "3..", whose second part is empty.
    const std::optional<int> least = ReadWhole(text.substr(0, dots), 0, Most);
    const std::optional<int> most =
        dots == std::string_view::npos ? least : ReadWhole(text.substr(dots + 2), 0, Most);
    if (!least || !most || *most < *least)
        return std::nullopt;
    return std::pair{*least, *most};
}

/// "2,4-6": whole numbers from 1 to `most`, single or as ranges, ascending, each once.
std::optional<std::vector<int>> ReadNumberList(std::string_view value, int most) {
    std::vector<int> numbers;
    const auto number = [most](std::string_view text) -> std::optional<int> {
        int n = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
        if (text.empty() || error != std::errc() || end != text.data() + text.size() || n < 1 ||
            n > most)
            return std::nullopt;
        return n;
    };
    // Handles one comma-separated item per turn. An empty item, as in "2,,4" or after a trailing
    // comma, fails in `number` and refuses the whole list.
    while (true) {
        const std::size_t comma = value.find(',');
        const std::string_view item = value.substr(0, comma);
        const std::size_t dash = item.find('-');
        // A single number serves as both ends of its range. In "-3" the part before the dash is
        // empty, so it is refused and not read as negative.
        const std::optional<int> first = number(item.substr(0, dash));
        const std::optional<int> last =
            dash == std::string_view::npos ? first : number(item.substr(dash + 1));
        if (!first || !last || *last < *first)
            return std::nullopt;
        // Both ends were checked against `most` before this, which bounds how much a single range
        // can add.
        for (int n = *first; n <= *last; ++n)
            numbers.push_back(n);
        if (comma == std::string_view::npos)
            break;
        value.remove_prefix(comma + 1);
    }
    // Items may come in any order and overlap: "4-6,2,5" collects 4, 5, 6, 2, 5 and ends as 2, 4,
    // 5, 6. unique removes just neighbouring repeats, so the sort has to come first.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// Reads comma-separated words through `fromName`, which returns an empty optional for a word it
// does not know; one such word refuses the whole list. Unlike ReadNumberList, the result keeps the
// order typed, and a repeated word counts where it first stood.
template <typename Kind, typename FromName>
std::optional<std::vector<Kind>> ReadWordList(std::string_view value, FromName fromName) {
    std::vector<Kind> kinds;
    while (true) {
        const std::size_t comma = value.find(',');
        const std::optional<Kind> kind = fromName(value.substr(0, comma));
        if (!kind)
            return std::nullopt;
        if (std::find(kinds.begin(), kinds.end(), *kind) == kinds.end())
            kinds.push_back(*kind);
        if (comma == std::string_view::npos)
            return kinds;
        value.remove_prefix(comma + 1);
    }
}

/// Stores an option's value; the usage error, or "" when it is valid.
std::string Apply(Opt opt, std::string_view value, ExerciseOptions& options, Lang lang) {
    // The messages end where the offending value is to follow, so it is simply appended.
    const auto bad = [&](TextId message) {
        return std::string(Text(message, lang)) + std::string(value);
    };
    switch (opt) {
    case Opt::Format:
        // The same option has different values under `check` and `show`, so the subcommand must be
        // stored before any option is applied.
        if (options.sub == Sub::Check) {
            if (value != "text" && value != "json")
                return bad(TextId::ToolCheckFormat);
            options.json = value == "json";
        } else if (const std::optional<SheetFormat> format = SheetFormatFromName(value)) {
            options.sheet = *format;
        } else {
            return bad(TextId::ToolShowFormat);
        }
        return {};
    case Opt::Key:
        options.key = true;
        return {};
    case Opt::Sim:
        if (value == "varnel")
            options.made.sim = SimKind::Varnel;
        else if (value == "moskar")
            options.made.sim = SimKind::Moskar;
        else
            return bad(TextId::BadSim);
        return {};
    case Opt::Pipe:
        if (value != "simple" && value != "split")
            return bad(TextId::BadPipe);
        options.made.mode.splitFetch = value == "split";
        options.modeGiven = true;
        return {};
    case Opt::Forwarding:
        if (value != "on" && value != "off")
            return bad(TextId::BadForwarding);
        options.made.mode.forwarding = value == "on";
        options.modeGiven = true;
        return {};
    case Opt::Ask:
        if (auto kinds = ReadWordList<AskKind>(value, AskKindFromName)) {
            options.made.ask = std::move(*kinds);
            return {};
        }
        return bad(TextId::ToolBadAsk);
    case Opt::Rows:
        if (auto rows = ReadNumberList(value, MaxInstructions)) {
            options.made.rows = std::move(*rows);
            return {};
        }
        return bad(TextId::ToolBadRows);
    case Opt::Cycles:
        if (auto cycles = ReadNumberList(value, MaxExerciseCycle)) {
            options.made.cycles = std::move(*cycles);
            return {};
        }
        return bad(TextId::ToolBadCycles);
    case Opt::Figures:
        if (auto figures = ReadWordList<Figure>(value, FigureFromName)) {
            options.made.figures = std::move(*figures);
            return {};
        }
        return bad(TextId::ToolBadFigures);
    case Opt::Output:
        options.output = std::string(value);
        return {};
    case Opt::Level:
        // The assignment is the test: a value that cannot be read leaves the optional empty, and
        // the error returned ends the parse.
        if (!(options.level = LevelFromName(value)))
            return bad(TextId::ToolBadLevel);
        return {};
    case Opt::Instructions:
        if (!(options.instructions = ReadWhole(value, 1, MaxInstructions)))
            return bad(TextId::ToolBadInstructions);
        return {};
    case Opt::Holds:
        if (!(options.holds = ReadHolds(value)))
            return bad(TextId::ToolBadHolds);
        return {};
    case Opt::Feature:
        if (!(options.features = ReadWordList<GenFeature>(value, GenFeatureFromName)))
            return bad(TextId::ToolBadFeature);
        return {};
    case Opt::Gain:
        if (!(options.gain = ReadWhole(value, 0, 99)))
            return bad(TextId::ToolBadGain);
        return {};
    case Opt::Seed: {
        std::uint64_t seed = 0;
        // Read directly because ReadWhole is limited to int. Being unsigned, the target takes no
        // minus sign, and a value beyond 64 bits is an error.
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
        if (value.empty() || error != std::errc() || end != value.data() + value.size())
            return bad(TextId::ToolBadSeed);
        options.seed = seed;
        return {};
    }
    case Opt::Count: {
        const std::optional<int> count = ReadWhole(value, 1, 999);
        if (!count)
            return bad(TextId::ToolBadCount);
        options.count = *count;
        return {};
    }
    case Opt::Out:
        options.outDir = std::string(value);
        return {};
    case Opt::Lang:
        // Taken before the parse; only its check is left.
        if (!LangFromCode(value))
            return bad(TextId::BadLang);
        return {};
    }
    return {};
}

/// The options after "exercise SUB"; the usage error, or "".
std::string Parse(std::span<const std::string> args, ExerciseOptions& options, Lang lang) {
    // The first argument is the word before the subcommand, so the subcommand itself is at index 1
    // and the options start at 2.
    if (args.size() < 2)
        return std::string(Text(TextId::ToolExerciseMissing, lang));
    if (args[1] == "check")
        options.sub = Sub::Check;
    else if (args[1] == "show")
        options.sub = Sub::Show;
    else if (args[1] == "make")
        options.sub = Sub::Make;
    else if (args[1] == "new")
        options.sub = Sub::New;
    else
        return std::string(Text(TextId::ToolExerciseUnknown, lang)) + args[1];
    bool seen[OptCount] = {};
    bool ended = false;
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" counts as a file name, and after "--" so does everything else, even a name
        // that starts with a dash.
        if (ended || arg == "-" || !arg.starts_with("-")) {
            options.files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            ended = true;
            continue;
        }
        // "--seed=7" is split at the equals sign. Without one, find gives npos and substr returns
        // the whole argument as the name.
        const std::size_t equals = arg.find('=');
        const std::string_view name = std::string_view(arg).substr(0, equals);
        const std::optional<Opt> opt = FindOpt(name);
        if (!opt)
            return std::string(Text(TextId::UnknownOption, lang)) + std::string(name);
        if (!Allowed(options.sub, *opt))
            return FormatText(Text(TextId::ToolExerciseOption, lang), {args[1]}) +
                   std::string(name);
        // Refers to the option's flag in `seen`, so the test and the setting below work on the
        // same entry.
        bool& once = seen[static_cast<int>(*opt)];
        if (once)
            return std::string(Text(TextId::RepeatedOption, lang)) + std::string(name);
        once = true;
        std::string_view value;
        // The key switch stands alone; an attached value is an error, and the next argument is not
        // consumed.
        if (*opt == Opt::Key) {
            if (equals != std::string::npos)
                return std::string(Text(TextId::SwitchWithValue, lang)) + arg;
        } else if (equals != std::string::npos) {
            value = std::string_view(arg).substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // Steps over the next argument as well, so it is not read again as a file or an
            // option. It is taken as the value whatever it looks like, even with a leading dash.
            value = args[++i];
        } else {
            return std::string(Text(TextId::MissingValue, lang)) + std::string(name);
        }
        if (std::string error = Apply(*opt, value, options, lang); !error.empty())
            return error;
        // Keeps the name of the first of Instructions, Holds, Feature and Gain, both as the sign
        // that details were given and for the error message.
        if (*opt >= Opt::Instructions && *opt <= Opt::Gain && options.detail.empty())
            options.detail = std::string(name);
    }
    if (options.sub == Sub::New) {
        // Combinations are judged after the loop because options may come in any order: "--pipe"
        // can stand before the "--sim" that rules it out.
        if (options.made.sim == SimKind::Moskar && options.modeGiven)
            return std::string(Text(TextId::MoskarSwitches, lang));
        if (options.level && !options.detail.empty())
            return std::string(Text(TextId::ToolLevelAndDetail, lang)) + options.detail;
        if (!options.files.empty())
            return std::string(Text(TextId::ExtraFile, lang)) + options.files[0];
        // Several exercises are written as separate files, so they need a folder; a single one can
        // go to the output text.
        if (options.count > 1 && options.outDir.empty())
            return std::string(Text(TextId::ToolCountNeedsOut, lang));
        return {};
    }
    // `check` takes the exercise and then the answer; `show` and `make` take one file. The tests
    // below guarantee exactly that many, so RunExerciseTool can index the files without checking.
    const std::size_t wanted = options.sub == Sub::Check ? 2 : 1;
    if (options.files.empty())
        return std::string(
            Text(options.sub == Sub::Make ? TextId::MissingFile : TextId::ToolExerciseFile, lang));
    if (options.files.size() < wanted)
        return std::string(Text(TextId::ToolAnswerFile, lang));
    if (options.files.size() > wanted)
        return std::string(Text(TextId::ExtraFile, lang)) + options.files[wanted];
    // Of the three subcommands that get here, `make` alone accepts the machine switches.
    if (options.made.sim == SimKind::Moskar && options.modeGiven)
        return std::string(Text(TextId::MoskarSwitches, lang));
    return {};
}

std::string MarkingText(const Exercise& exercise, const Marking& marking, Lang lang) {
    std::string out = ScoreText(marking.total, lang) + "\n";
    int kinds = 0;
    for (const Score& score : marking.byKind)
        kinds += score.asked > 0 ? 1 : 0;
    // With a single kind asked, its line would merely repeat the total, so the breakdown appears
    // from two kinds on.
    if (kinds > 1) {
        // Indexed by item kind, so the labels must keep that order and there must be ItemKindCount
        // of them.
        static constexpr TextId Labels[] = {TextId::MarkChartLabel, TextId::MarkFiguresLabel,
                                            TextId::DataDeps, TextId::MarkOrderLabel};
        for (int k = 0; k < ItemKindCount; ++k) {
            const Score& score = marking.byKind[static_cast<std::size_t>(k)];
            if (score.asked > 0)
                out += std::string(Text(Labels[k], lang)) + ": " + std::to_string(score.right) +
                       " / " + std::to_string(score.asked) + "\n";
        }
    }
    (void)exercise;
    // Right items are left out; an answer without mistakes gives the scores and nothing more.
    for (const MarkedItem& item : marking.items)
        if (item.verdict != Verdict::Right)
            out += MarkedItemLine(item, lang) + "\n";
    return out;
}

// Puts the prefix, the message and a newline into the error text and leaves the output text empty.
ToolResult Failed(const std::string& message, Lang lang) {
    ToolResult result;
    result.lang = lang;
    result.status = ExitStatus::UsageOrFile;
    result.err = std::string(Text(TextId::Prefix, lang)) + message + "\n";
    return result;
}

/// Writes `bytes` to `path`; the error's number, 0 when written.
int WriteFile(const std::string& path, const std::string& bytes) {
    std::FILE* stream = std::fopen(path.c_str(), "wb");
    int error = stream == nullptr ? errno : 0;
    if (stream != nullptr) {
        // A short write may leave errno at 0, which callers would take for success, so EIO stands
        // in for it.
        if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size())
            error = errno != 0 ? errno : EIO;
        // fclose writes out what is still buffered, so a full disk may show up first here. An
        // earlier error is kept, since it came first.
        if (std::fclose(stream) != 0 && error == 0)
            error = errno != 0 ? errno : EIO;
    }
    return error;
}

/// `exercise new`: the level's settings (medium when no level is given;
/// with details, no feature and no gain unless given) with the details given
/// over them; exercise k of the count takes seed + k - 1.
ToolResult NewExercises(const ExerciseOptions& options, Lang lang) {
    const MachineMode mode =
        options.made.sim == SimKind::Moskar ? MachineMode{} : options.made.mode;
    // The base that the given options are laid over. All the overrides have to follow the reset
    // below, which would otherwise wipe out the features and gain asked for.
    GeneratorSettings settings =
        LevelSettings(options.level.value_or(Level::Medium), options.made.sim, mode);
    // "--gain 2" alone lands here and keeps the medium level's instructions and held cycles, but
    // not its features. Parse has already refused a level together with details.
    if (!options.level && !options.detail.empty()) {
        // Details alone: only what is given is asked beyond the medium
        // level's instructions and held cells.
        settings.level.reset();
        settings.features.clear();
        settings.gain = 0;
    }
    if (options.instructions)
        settings.instructions = *options.instructions;
    if (options.holds) {
        settings.holdsLeast = options.holds->first;
        settings.holdsMost = options.holds->second;
    }
    if (options.features)
        settings.features = *options.features;
    if (options.gain)
        settings.gain = *options.gain;
    if (!options.made.ask.empty())
        settings.ask = options.made.ask;

    ToolResult result;
    result.lang = lang;
    // Numbers have at least two digits, and three from a count of 100 on, so that the files of one
    // run sort by name in the order they were made.
    const int width = options.count >= 100 ? 3 : 2;
    for (int k = 0; k < options.count; ++k) {
        // Seed 40 with a count of 3 uses 40, 41 and 42, so one exercise of a series can be made
        // again alone from its own seed. The sum is unsigned and wraps round past the largest
        // value.
        const std::uint64_t seed = options.seed + static_cast<std::uint64_t>(k);
        const GeneratedExercise made =
            Generate(settings, seed, SessionMakerFor(settings.sim), lang);
        // A failure ends the run at once; files written in earlier turns stay where they are.
        if (!made.exercise)
            return Failed(made.error, lang);
        const std::string file = WriteExercise(*made.exercise);
        // Parse allows a missing folder just for a count of 1, so the output never holds two
        // exercises run together.
        if (options.outDir.empty()) {
            result.out += file;
            continue;
        }
        std::string number = std::to_string(k + 1);
        // With a count of 12 the first number becomes "01", with 120 it becomes "001". The max
        // keeps a negative difference from turning into a huge unsigned length.
        number.insert(
            0, static_cast<std::size_t>(std::max(0, width - static_cast<int>(number.size()))), '0');
        const std::string path = options.outDir + "/feladat-" + number + ".tesmarin";
        if (const int error = WriteFile(path, file); error != 0)
            return Failed(std::string(Text(TextId::CannotSave, lang)) + path + ": " +
                              SystemErrorReason(error, lang),
                          lang);
    }
    return result;
}

} // namespace

ToolResult RunExerciseTool(std::span<const std::string> args, std::FILE* standardInput, Lang lang) {
    ExerciseOptions options;
    if (std::string error = Parse(args, options, lang); !error.empty()) {
        ToolResult result = Failed(error, lang);
        // Failed ends its text with a newline; it is removed so that the help hint follows on the
        // same line.
        result.err.pop_back();
        result.err += std::string(Text(TextId::HelpHint, lang)) + "\n";
        return result;
    }
    // Handled before any reading, because `new` has no input file and files[0] would not exist.
    if (options.sub == Sub::New)
        return NewExercises(options, lang);
    ToolResult result;
    result.lang = lang;
    std::string bytes;
    if (std::string error = ReadProgramFile(options.files[0], standardInput, bytes, lang);
        !error.empty())
        return Failed(error, lang);

    if (options.sub == Sub::Make) {
        Exercise& exercise = options.made;
        exercise.program = std::move(bytes);
        // WriteExercise gets at least one asked kind; without "--ask" that is the chart.
        if (exercise.ask.empty())
            exercise.ask = {AskKind::Chart};
        if (exercise.sim == SimKind::Moskar)
            exercise.mode = MachineMode{};
        const std::string file = WriteExercise(exercise);
        // With no output name, or with "-", the exercise goes into the result's text and no file
        // is opened.
        if (options.output.empty() || options.output == "-") {
            result.out = file;
            return result;
        }
        // Binary mode keeps the bytes as WriteExercise made them, with no line-end conversion on
        // Windows.
        std::FILE* stream = std::fopen(options.output.c_str(), "wb");
        int error = stream == nullptr ? errno : 0;
        if (stream != nullptr) {
            if (std::fwrite(file.data(), 1, file.size(), stream) != file.size())
                error = errno != 0 ? errno : EIO;
            if (std::fclose(stream) != 0 && error == 0)
                error = errno != 0 ? errno : EIO;
        }
        if (error != 0)
            return Failed(std::string(Text(TextId::CannotSave, lang)) + options.output + ": " +
                              SystemErrorReason(error, lang),
                          lang);
        return result;
    }

    const ExerciseRead read = ReadExercise(bytes);
    // The file's name goes in front, so that with two input files the user sees which one could
    // not be read.
    if (!read.exercise)
        return Failed(options.files[0] + ": " + ExerciseErrorText(read.error, lang), lang);
    // The solution is worked out from the exercise itself, with the session maker of its own
    // simulator, and serves both `show` and `check`.
    const Solution solution(*read.exercise, SessionMakerFor(read.exercise->sim));
    if (options.sub == Sub::Show) {
        result.out = RenderSheet(solution, options.sheet, options.key, lang);
        return result;
    }

    std::string answerBytes;
    // Reached by `check` alone, for which Parse made sure of a second file.
    if (std::string error = ReadProgramFile(options.files[1], standardInput, answerBytes, lang);
        !error.empty())
        return Failed(error, lang);
    const AnswerRead answer = ReadAnswer(answerBytes);
    if (!answer.answer)
        return Failed(options.files[1] + ": " + ExerciseErrorText(answer.error, lang), lang);
    const Marking marking = Mark(solution, *answer.answer, lang);
    result.out =
        options.json ? MarkingJson(marking, lang) : MarkingText(*read.exercise, marking, lang);
    // An answer with mistakes still yields its full report; the exit status lets a script tell it
    // from an all-right one without reading the text.
    result.status = marking.AllRight() ? ExitStatus::Done : ExitStatus::LinesRejected;
    return result;
}

} // namespace tesmarin::cli
