/*
 * Turns the arguments and the environment's language code into either filled options or the text
 * of one usage error. It passes over the same arguments several times: first for the language, so
 * that messages can use it, then for help and version, and last for the command, options and file.
 * In that last pass an option is checked against the command and for repetition before ApplyOption
 * stores its value. Rules that join two options wait until the loop is over, so the order of
 * typing does not matter to them.
 */
#include "ToolOptions.h"

#include "model/Texts.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace tesmarin::cli {

// The usage text and the messages state the limits they enforce, in both languages.
constexpr bool StatesInBoth(TextId id, long long number) {
    return StatesNumber(Text(id, Lang::Hu), number) && StatesNumber(Text(id, Lang::En), number);
}
// Changing a limit without editing both texts stops the build here, before a message could quote
// the old number.
static_assert(StatesInBoth(TextId::Usage, MaxAutoSteps));
static_assert(StatesInBoth(TextId::RunIncomplete, MaxAutoSteps));
static_assert(StatesInBoth(TextId::BadSteps, MaxSteps));
namespace {

enum class OptionKind { Sim, Pipe, Forwarding, Steps, Format, Explain, ChartOnly, Lang, Warnings };
// Sizes the array of seen options, so Warnings has to stay the last enumerator or this line must
// change with it.
constexpr int OptionKindCount = static_cast<int>(OptionKind::Warnings) + 1;

// Matches the exact name, with no abbreviations. Callers cut off a value first: "--sim=moskar" is
// looked up as "--sim".
std::optional<OptionKind> FindOption(std::string_view name) {
    if (name == "--sim")
        return OptionKind::Sim;
    if (name == "--pipe")
        return OptionKind::Pipe;
    if (name == "--forwarding")
        return OptionKind::Forwarding;
    if (name == "--steps")
        return OptionKind::Steps;
    if (name == "--format")
        return OptionKind::Format;
    if (name == "--explain")
        return OptionKind::Explain;
    if (name == "--chart-only")
        return OptionKind::ChartOnly;
    if (name == "--lang")
        return OptionKind::Lang;
    if (name == "--warnings")
        return OptionKind::Warnings;
    return std::nullopt;
}

/// A switch takes no value: the next argument is never its value.
bool IsSwitch(OptionKind option) {
    // An option without a value must be listed here, or both LangArgument and the main parse would
    // take the argument after it, perhaps the file name, as its value.
    return option == OptionKind::Explain || option == OptionKind::ChartOnly ||
           option == OptionKind::Warnings;
}

/// A whole decimal number from 1 to MaxSteps, nothing before or after it.
std::optional<int> ReadSteps(std::string_view value) {
    int steps = 0;
    const char* end = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(value.data(), end, steps);
    // The empty test comes first because front() needs a character. from_chars stops at the first
    // character that is no digit, so "12x" leaves ptr on the x and is refused; "+5" and numbers
    // too large for int fail through ec. Leading zeros pass: "007" is 7.
    if (value.empty() || value.front() == '-' || ec != std::errc() || ptr != end || steps < 1 ||
        steps > MaxSteps)
        return std::nullopt;
    return steps;
}

/// Stores the option's value; returns the usage error, or "" when the value is valid.
std::string ApplyOption(OptionKind option, std::string_view value, ToolOptions& options) {
    const Lang lang = options.lang;
    // Quotes the value as typed behind the message.
    const auto bad = [value, lang](TextId message) {
        return std::string(Text(message, lang)) + std::string(value);
    };
    switch (option) {
    case OptionKind::Sim:
        if (value == "varnel")
            options.sim = SimKind::Varnel;
        else if (value == "moskar")
            options.sim = SimKind::Moskar;
        else
            return bad(TextId::BadSim);
        return {};
    case OptionKind::Pipe:
        if (value == "simple")
            options.pipe = varnel::PipeKind::SimplePipe;
        else if (value == "split")
            options.pipe = varnel::PipeKind::SplitFetchPipe;
        else
            return bad(TextId::BadPipe);
        return {};
    case OptionKind::Forwarding:
        if (value == "on")
            options.forwarding = true;
        else if (value == "off")
            options.forwarding = false;
        else
            return bad(TextId::BadForwarding);
        return {};
    case OptionKind::Steps:
        if (auto steps = ReadSteps(value)) {
            options.steps = *steps;
            return {};
        }
        return bad(TextId::BadSteps);
    case OptionKind::Format:
        // "text" and "json" are settled before the export formats are asked, so "text" selects the
        // plain run text even if an export format goes by that name.
        if (value == "text") {
            options.format = OutputKind::Text;
        } else if (value == "json") {
            options.format = OutputKind::Json;
        } else if (auto format = ParseExportFormat(value)) {
            // The best order is a program file or its JSON, not a chart.
            if (options.command == CommandKind::Best)
                return bad(TextId::BestBadFormat);
            // exportFormat is set together with Export and is read only for that kind of output.
            options.format = OutputKind::Export;
            options.exportFormat = *format;
        } else {
            return bad(TextId::BadFormat);
        }
        return {};
    case OptionKind::Explain:
        options.explain = true;
        return {};
    case OptionKind::ChartOnly:
        options.chartOnly = true;
        return {};
    case OptionKind::Warnings:
        options.warnings = true;
        return {};
    case OptionKind::Lang:
        // The language itself was taken before the parse: only its check is left.
        if (!LangFromCode(value))
            return bad(TextId::BadLang);
        return {};
    }
    return {};
}

/// The value of the first "--lang" on the command line, read as the parse
/// reads the arguments (a value-taking option's next argument is its value,
/// "--" ends the options), but past any error the parse stops at, so that
/// every message is in the language asked for.
std::optional<std::string_view> LangArgument(std::span<const std::string> args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--")
            return std::nullopt;
        // The command word and file names are passed over, and so is "-", which stands for
        // standard input.
        if (arg == "-" || !arg.starts_with("-"))
            continue;
        const std::size_t equals = arg.find('=');
        const std::optional<OptionKind> option = FindOption(arg.substr(0, equals));
        // An unknown option is passed over alone, since nothing tells whether it takes a value.
        // The inner test can hold only for the "--lang=en" form, where the value starts behind the
        // equals sign.
        if (!option || IsSwitch(*option) || equals != std::string_view::npos) {
            if (option == OptionKind::Lang)
                return arg.substr(equals + 1);
            continue;
        }
        // An option at the end without its value gives no language; the main parse reports the
        // missing value.
        if (i + 1 == args.size())
            return std::nullopt;
        // Steps over the value so that it is not read as an option: in "--sim --lang en" the word
        // "--lang" is the value of --sim, and no language is found.
        ++i;
        if (option == OptionKind::Lang)
            return args[i];
    }
    return std::nullopt;
}

/// Whether one of `words` stands among the options.
bool AsksFor(std::span<const std::string> args, std::initializer_list<std::string_view> words) {
    // Compares whole arguments without tracking which are values, so "--sim --help" still asks for
    // help. Only a "--" hides the words behind it.
    for (const std::string& arg : args) {
        if (arg == "--")
            return false;
        for (const std::string_view word : words)
            if (arg == word)
                return true;
    }
    return false;
}

} // namespace

ParsedOptions ParseToolOptions(std::span<const std::string> args,
                               std::optional<std::string_view> environmentLang) {
    ParsedOptions parsed;
    ToolOptions& options = parsed.options;
    // The language first, so that every later message is written in it. A
    // bad value is reported in the next language in line.
    const std::optional<std::string_view> langArgument = LangArgument(args);
    // Stays empty for a missing and for an unknown code alike; langArgument tells the two apart
    // further down.
    const std::optional<Lang> fromArgument =
        langArgument ? LangFromCode(*langArgument) : std::nullopt;
    // An empty TESMARIN_LANG is as good as none.
    const std::string_view environmentCode = environmentLang.value_or(std::string_view());
    const std::optional<Lang> fromEnvironment = LangFromCode(environmentCode);
    // The argument goes before the environment, and Hungarian is last. With "--lang xx" and
    // TESMARIN_LANG=en the complaint about xx is therefore written in English.
    options.lang = fromArgument.value_or(fromEnvironment.value_or(Lang::Hu));
    const Lang lang = options.lang;
    // Builds a fresh result, so options stored before the error do not reach the caller; only the
    // language is carried over.
    const auto Failure = [lang](std::string error) {
        ParsedOptions failed;
        failed.options.lang = lang;
        failed.error = std::move(error);
        return failed;
    };

    // Help and the version answer whatever else the line holds.
    if (AsksFor(args, {"--help", "-h"})) {
        options.command = CommandKind::Help;
        return parsed;
    }
    if (AsksFor(args, {"--version"})) {
        options.command = CommandKind::Version;
        return parsed;
    }
    // TESMARIN_LANG counts only without --lang; a typo in it is not passed over.
    if (!langArgument && !environmentCode.empty() && !fromEnvironment)
        return Failure(std::string(Text(TextId::BadEnvironmentLang, lang)) +
                       std::string(environmentCode));
    // Guards the reads of args[0] below; the scans above simply find nothing in an empty list.
    if (args.empty())
        return Failure(std::string(Text(TextId::MissingCommand, lang)));
    // The command has to be the first argument: "--sim moskar run" is refused with "--sim" as an
    // unknown command.
    if (args[0] == "run")
        options.command = CommandKind::Run;
    else if (args[0] == "check")
        options.command = CommandKind::Check;
    else if (args[0] == "best")
        options.command = CommandKind::Best;
    else if (args[0] == "exercise") {
        // Returns before the option loop, whose rules on options and on a single file do not apply
        // to exercise.
        options.command = CommandKind::Exercise;
        return parsed;
    } else
        return Failure(std::string(Text(TextId::UnknownCommand, lang)) + args[0]);

    // Indexed by OptionKind. It catches repeats, and after the loop it tells a typed option from a
    // default, which the stored values cannot do.
    bool seen[OptionKindCount] = {};
    bool optionsEnded = false;
    bool haveFile = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // optionsEnded is asked first, so after "--" a name such as "-a.txt" is a file, and so is
        // a second "--".
        if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
            if (haveFile)
                return Failure(std::string(Text(TextId::ExtraFile, lang)) + arg);
            options.file = arg;
            haveFile = true;
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = arg.find('=');
        // Without an equals sign, equals is npos and the name is the whole argument.
        const std::string_view name = std::string_view(arg).substr(0, equals);
        const std::optional<OptionKind> option = FindOption(name);
        if (!option)
            return Failure(std::string(Text(TextId::UnknownOption, lang)) + std::string(name));
        // Placed ahead of the general check below, which would otherwise answer with its less
        // specific message.
        if (options.command == CommandKind::Check && *option == OptionKind::Explain)
            return Failure(std::string(Text(TextId::ExplainNeedsText, lang)));
        if (options.command == CommandKind::Check && *option != OptionKind::Sim &&
            *option != OptionKind::Lang && *option != OptionKind::Warnings)
            return Failure(std::string(Text(TextId::OptionNotForCheck, lang)) + std::string(name));
        if (options.command != CommandKind::Check && *option == OptionKind::Warnings)
            return Failure(std::string(Text(TextId::WarningsNeedsCheck, lang)));
        // The best order is a whole run's figure: no step count, no reasons.
        if (options.command == CommandKind::Best &&
            (*option == OptionKind::Steps || *option == OptionKind::Explain ||
             *option == OptionKind::ChartOnly))
            return Failure(std::string(Text(TextId::OptionNotForBest, lang)) + std::string(name));
        // A repeat is refused even when both values agree, as in "--sim varnel --sim=varnel", so
        // no later value silently replaces an earlier one.
        bool& once = seen[static_cast<int>(*option)];
        if (once)
            return Failure(std::string(Text(TextId::RepeatedOption, lang)) + std::string(name));
        once = true;

        std::string_view value;
        if (IsSwitch(*option)) {
            // Even an empty value, as in "--explain=", is refused for a switch.
            if (equals != std::string::npos)
                return Failure(std::string(Text(TextId::SwitchWithValue, lang)) + arg);
        } else if (equals != std::string::npos) {
            // The value may be empty: "--steps=" gets this far and is then refused by ReadSteps.
            value = std::string_view(arg).substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // Takes the next argument whatever it looks like, so "--steps --explain" is reported
            // as a bad step count. Moving i on keeps the value from being read again as a file;
            // LangArgument has to step in the same way.
            value = args[++i];
        } else {
            return Failure(std::string(Text(TextId::MissingValue, lang)) + std::string(name));
        }
        if (std::string error = ApplyOption(*option, value, options); !error.empty())
            return Failure(std::move(error));
    }

    if (!haveFile)
        return Failure(std::string(Text(TextId::MissingFile, lang)));
    // Checked here because --format may follow --explain on the line; in the loop only one of the
    // two orders would be caught.
    if (options.explain && options.format != OutputKind::Text)
        return Failure(std::string(Text(TextId::ExplainNeedsText, lang)));
    if (options.chartOnly && options.format != OutputKind::Export)
        return Failure(std::string(Text(TextId::ChartOnlyNeedsExport, lang)));
    // Asks whether the options were typed, not what they were set to: with moskar even
    // "--forwarding off" is refused.
    const bool pipeOrForwarding =
        seen[static_cast<int>(OptionKind::Pipe)] || seen[static_cast<int>(OptionKind::Forwarding)];
    if (options.sim == SimKind::Moskar && pipeOrForwarding)
        return Failure(std::string(Text(TextId::MoskarSwitches, lang)));
    return parsed;
}

std::vector<std::string_view> LangNames() {
    // Written out by hand, so a further language has to be added here too.
    return {LangCode(Lang::Hu), LangCode(Lang::En)};
}

std::vector<std::string_view> OutputFormatNames() {
    std::vector<std::string_view> names{"text", "json"};
    // "text" already heads the list, so the export format of that kind is left out to keep it from
    // being named twice.
    for (const ExportFormatInfo& format : ExportFormats())
        if (format.format != ExportFormat::Text)
            names.push_back(format.name);
    return names;
}

} // namespace tesmarin::cli
