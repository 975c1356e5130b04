#include "ToolOptions.h"

#include "model/Texts.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace tesmarin::cli {

// The usage text and the messages state the limits they enforce.
static_assert(StatesNumber(Text(TextId::Usage), MaxAutoSteps));
static_assert(StatesNumber(Text(TextId::RunIncomplete), MaxAutoSteps));
static_assert(StatesNumber(Text(TextId::BadSteps), MaxSteps));
namespace {

enum class OptionKind { Sim, Pipe, Forwarding, Steps, Format, Explain, ChartOnly };
constexpr int OptionKindCount = static_cast<int>(OptionKind::ChartOnly) + 1;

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
    return std::nullopt;
}

/// A whole decimal number from 1 to MaxSteps, nothing before or after it.
std::optional<int> ReadSteps(std::string_view value) {
    int steps = 0;
    const char* end = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(value.data(), end, steps);
    if (value.empty() || value.front() == '-' || ec != std::errc() || ptr != end || steps < 1 ||
        steps > MaxSteps)
        return std::nullopt;
    return steps;
}

/// Stores the option's value; returns the usage error, or "" when the value is valid.
std::string ApplyOption(OptionKind option, std::string_view value, ToolOptions& options) {
    const auto bad = [value](std::string_view message) {
        return std::string(message) + std::string(value);
    };
    switch (option) {
    case OptionKind::Sim:
        if (value == "varnel")
            options.sim = SimKind::Varnel;
        else if (value == "moskar")
            options.sim = SimKind::Moskar;
        else
            return bad(Text(TextId::BadSim));
        return {};
    case OptionKind::Pipe:
        if (value == "simple")
            options.pipe = varnel::PipeKind::SimplePipe;
        else if (value == "split")
            options.pipe = varnel::PipeKind::SplitFetchPipe;
        else
            return bad(Text(TextId::BadPipe));
        return {};
    case OptionKind::Forwarding:
        if (value == "on")
            options.forwarding = true;
        else if (value == "off")
            options.forwarding = false;
        else
            return bad(Text(TextId::BadForwarding));
        return {};
    case OptionKind::Steps:
        if (auto steps = ReadSteps(value)) {
            options.steps = *steps;
            return {};
        }
        return bad(Text(TextId::BadSteps));
    case OptionKind::Format:
        if (value == "text") {
            options.format = OutputKind::Text;
        } else if (value == "json") {
            options.format = OutputKind::Json;
        } else if (auto format = ParseExportFormat(value)) {
            // The best order is a program file or its JSON, not a chart.
            if (options.command == CommandKind::Best)
                return bad(Text(TextId::BestBadFormat));
            options.format = OutputKind::Export;
            options.exportFormat = *format;
        } else {
            return bad(Text(TextId::BadFormat));
        }
        return {};
    case OptionKind::Explain:
        options.explain = true;
        return {};
    case OptionKind::ChartOnly:
        options.chartOnly = true;
        return {};
    }
    return {};
}

bool AsksForHelp(std::span<const std::string> args) {
    for (const std::string& arg : args) {
        if (arg == "--")
            return false;
        if (arg == "--help" || arg == "-h")
            return true;
    }
    return false;
}

ParsedOptions Failure(std::string error) {
    return {ToolOptions{}, std::move(error)};
}

} // namespace

ParsedOptions ParseToolOptions(std::span<const std::string> args) {
    ParsedOptions parsed;
    ToolOptions& options = parsed.options;
    if (AsksForHelp(args)) {
        options.command = CommandKind::Help;
        return parsed;
    }
    if (args.empty())
        return Failure(std::string(Text(TextId::MissingCommand)));
    if (args[0] == "run")
        options.command = CommandKind::Run;
    else if (args[0] == "check")
        options.command = CommandKind::Check;
    else if (args[0] == "best")
        options.command = CommandKind::Best;
    else
        return Failure(std::string(Text(TextId::UnknownCommand)) + args[0]);

    bool seen[OptionKindCount] = {};
    bool optionsEnded = false;
    bool haveFile = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
            if (haveFile)
                return Failure(std::string(Text(TextId::ExtraFile)) + arg);
            options.file = arg;
            haveFile = true;
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = arg.find('=');
        const std::string_view name = std::string_view(arg).substr(0, equals);
        const std::optional<OptionKind> option = FindOption(name);
        if (!option)
            return Failure(std::string(Text(TextId::UnknownOption)) + std::string(name));
        if (options.command == CommandKind::Check && *option == OptionKind::Explain)
            return Failure(std::string(Text(TextId::ExplainNeedsText)));
        if (options.command == CommandKind::Check && *option != OptionKind::Sim)
            return Failure(std::string(Text(TextId::OptionNotForCheck)) + std::string(name));
        // The best order is a whole run's figure: no step count, no reasons.
        if (options.command == CommandKind::Best &&
            (*option == OptionKind::Steps || *option == OptionKind::Explain ||
             *option == OptionKind::ChartOnly))
            return Failure(std::string(Text(TextId::OptionNotForBest)) + std::string(name));
        bool& once = seen[static_cast<int>(*option)];
        if (once)
            return Failure(std::string(Text(TextId::RepeatedOption)) + std::string(name));
        once = true;

        std::string_view value;
        if (*option == OptionKind::Explain || *option == OptionKind::ChartOnly) {
            // A switch: the next argument is never its value.
            if (equals != std::string::npos)
                return Failure(std::string(Text(TextId::SwitchWithValue)) + arg);
        } else if (equals != std::string::npos) {
            value = std::string_view(arg).substr(equals + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            return Failure(std::string(Text(TextId::MissingValue)) + std::string(name));
        }
        if (std::string error = ApplyOption(*option, value, options); !error.empty())
            return Failure(std::move(error));
    }

    if (!haveFile)
        return Failure(std::string(Text(TextId::MissingFile)));
    if (options.explain && options.format != OutputKind::Text)
        return Failure(std::string(Text(TextId::ExplainNeedsText)));
    if (options.chartOnly && options.format != OutputKind::Export)
        return Failure(std::string(Text(TextId::ChartOnlyNeedsExport)));
    const bool pipeOrForwarding =
        seen[static_cast<int>(OptionKind::Pipe)] || seen[static_cast<int>(OptionKind::Forwarding)];
    if (options.sim == SimKind::Moskar && pipeOrForwarding)
        return Failure(std::string(Text(TextId::MoskarSwitches)));
    return parsed;
}

std::vector<std::string_view> OutputFormatNames() {
    std::vector<std::string_view> names{"text", "json"};
    for (const ExportFormatInfo& format : ExportFormats())
        if (format.format != ExportFormat::Text)
            names.push_back(format.name);
    return names;
}

} // namespace tesmarin::cli
