/*
 * Turns one command line into a ToolResult: the options are parsed, the file's bytes read and
 * loaded into a session, and the outcome rendered into two strings and an exit status. Help,
 * version and exercise leave before a program file is read here, and a usage or read error ends
 * with UsageOrFile. The steps share one session, so their order counts: language, Load,
 * dependencies, steps, report. The load report is kept to the end because the rejected lines go to
 * standard output for check, to standard error beside text and charts, and into the document for
 * JSON.
 */
#include "Tool.h"

#include "ExerciseTool.h"
#include "chart/ChartExport.h"
#include "chart/ChartText.h"
#include "chart/ExplainText.h"
#include "chart/RunJson.h"
#include "machines/Machines.h"
#include "model/SystemReason.h"
#include "model/TextFormat.h"
#include "model/Texts.h"
#include "session/ProgramFile.h"
#include "session/StatusText.h"

#include <cerrno>
#include <climits>
#include <memory>

namespace tesmarin::cli {
namespace {

/// The tool reports rejected lines from the load report, which carries their
/// line numbers; the boxes a window would show are not wanted here.
class SilentSink : public MessageSink {
public:
    void ShowMessage(std::string_view, std::string_view) override {}
};

/// "<line>: <message>", the form of a rejected line on either output.
void AppendRejectedLines(std::string& out, const LoadReport& report) {
    for (const LineError& error : report.errors)
        out += std::to_string(error.line) + ": " + std::string(error.message) + "\n";
}

/// check --warnings: the rejected lines and, as "<line>: warning: <message>",
/// the stored lines whose end was not read, all in file order.
void AppendLinesWithWarnings(std::string& out, const LoadReport& report, Lang lang) {
    auto tail = report.tails.begin();
    const auto appendTailsBefore = [&](int line) {
        // tail is captured by reference, so each call goes on where the last one stopped and no
        // warning is written twice.
        for (; tail != report.tails.end() && tail->line < line; ++tail)
            out += std::to_string(tail->line) + ": " +
                   std::string(Text(TextId::WarningPrefix, lang)) + TailMessage(tail->text, lang) +
                   "\n";
    };
    for (const LineError& error : report.errors) {
        appendTailsBefore(error.line);
        out += std::to_string(error.line) + ": " + std::string(error.message) + "\n";
    }
    // Writes the tails behind the last rejected line, or the whole list when no line was rejected.
    appendTailsBefore(INT_MAX);
}

/// Presses "Lépés" options.steps times, or until the run is complete; returns
/// the presses made, or -1 when MaxAutoSteps presses did not complete the run.
int StepRun(Session& session, const ToolOptions& options) {
    // A given count is pressed through without asking RunComplete, so it is returned whole even
    // past the end of the run and never leads to -1.
    if (options.steps > 0) {
        for (int k = 0; k < options.steps; ++k)
            session.Step();
        return options.steps;
    }
    int steps = 0;
    while (!session.RunComplete()) {
        // Tested only while the run is incomplete: a run that completes on press number
        // MaxAutoSteps still counts as complete, and one complete from the start returns 0.
        if (steps == MaxAutoSteps)
            return -1;
        session.Step();
        ++steps;
    }
    return steps;
}

std::string CyclesFigure(std::optional<int> cycles) {
    return cycles ? std::to_string(*cycles) : std::string("–");
}

/// best: the order with the fewest cycles that keeps the program's meaning.
/// Its text is the program file "Ment" would write after "Alkalmaz", also
/// when nothing moves: the lines come from the records, the rejected ones
/// left out.
void BestCommand(Session& session, const ToolOptions& options, const LoadReport& report,
                 ToolResult& result) {
    const BestOrder best = session.FindBest();
    switch (options.format) {
    case OutputKind::Text:
    case OutputKind::Export: // the options refuse a chart's format for best
        // SaveBytes writes the session's present order, so the new order has to be applied first.
        session.ApplyOrder(best.order);
        result.out = session.SaveBytes();
        AppendRejectedLines(result.err, report);
        // The cycle figures go to standard error, which leaves standard output as a plain program
        // file that can be redirected and loaded again.
        result.err +=
            FormatText(Text(TextId::BestCycles, options.lang),
                       {CyclesFigure(best.cyclesBefore), CyclesFigure(best.cyclesAfter)}) +
            "\n";
        break;
    case OutputKind::Json:
        // The session keeps its order here; the new one is handed over in best.
        result.out = RenderBestJson(session.BestReport(best, report.errors));
        break;
    }
}

} // namespace

std::string ReadProgramFile(const std::string& name, std::FILE* standardInput, std::string& bytes,
                            Lang lang) {
    if (name == "-") {
        // "-" is never tried as a file name; a file really called that can be reached as "./-".
        if (const int error = ReadStream(standardInput, bytes); error != 0)
            return std::string(Text(TextId::CannotRead, lang)) +
                   std::string(Text(TextId::StandardInput, lang)) + ": " +
                   SystemErrorReason(error, lang);
        return {};
    }
    const FileReadResult read = ReadWholeFile(name, bytes);
    if (read.error == 0)
        return {};
    // Tells a file that could not be opened from one that failed while being read.
    const TextId failure = read.opened ? TextId::CannotRead : TextId::CannotOpen;
    return std::string(Text(failure, lang)) + name + ": " + SystemErrorReason(read.error, lang);
}

std::string VersionLine() {
    // The literals are joined at compile time, so TESMARIN_VERSION has to be defined as a string
    // literal.
    return "tesmarin " TESMARIN_VERSION "\n";
}

ToolResult RunTool(std::span<const std::string> args, std::FILE* standardInput,
                   const ToolEnvironment& environment) {
    ToolResult result;
    ParsedOptions parsed = ParseToolOptions(args, environment.lang);
    const ToolOptions& options = parsed.options;
    const Lang lang = options.lang;
    // Set before the first return, so the caller learns the language even with a usage error.
    result.lang = lang;
    if (!parsed.error.empty()) {
        result.status = ExitStatus::UsageOrFile;
        result.err = std::string(Text(TextId::Prefix, lang)) + parsed.error +
                     std::string(Text(TextId::HelpHint, lang)) + "\n";
        return result;
    }
    switch (options.command) {
    case CommandKind::Help:
        result.out = std::string(Text(TextId::Usage, lang));
        return result;
    case CommandKind::Version:
        result.out = VersionLine();
        return result;
    case CommandKind::Exercise:
        // Passes the arguments on as they came: for this command the parser settles only the
        // language.
        return RunExerciseTool(args, standardInput, lang);
    case CommandKind::Run:
    case CommandKind::Check:
    case CommandKind::Best:
        break;
    }

    std::string bytes;
    if (std::string error = ReadProgramFile(options.file, standardInput, bytes, lang);
        !error.empty()) {
        result.status = ExitStatus::UsageOrFile;
        result.err = std::string(Text(TextId::Prefix, lang)) + error + "\n";
        return result;
    }

    // Declared ahead of the session that is made with it, and so destroyed after it.
    SilentSink sink;
    std::unique_ptr<Session> session =
        MakeSession(options.sim, sink,
                    MachineMode{.forwarding = options.forwarding,
                                .splitFetch = options.pipe == varnel::PipeKind::SplitFetchPipe});
    // Comes before Load because the report carries finished message texts, which are later printed
    // as they stand.
    session->SetLanguage(lang);
    const LoadReport report = session->Load(bytes);
    bytes = std::string();

    switch (options.command) {
    case CommandKind::Check:
        if (options.warnings)
            AppendLinesWithWarnings(result.out, report, lang);
        else
            AppendRejectedLines(result.out, report);
        // Only rejected lines change the status; a file with nothing but warnings gives Done.
        result.status = report.errors.empty() ? ExitStatus::Done : ExitStatus::LinesRejected;
        return result;
    case CommandKind::Best:
        BestCommand(*session, options, report, result);
        return result;
    case CommandKind::Run:
    case CommandKind::Help:
    case CommandKind::Version:
    case CommandKind::Exercise:
        break;
    }

    session->DetermineDependencies();
    int steps = StepRun(*session, options);
    // The -1 is replaced by the number of presses really made, so the report holds a true count,
    // and the partial run is still rendered below.
    if (steps < 0) {
        steps = MaxAutoSteps;
        result.status = ExitStatus::RunIncomplete;
    }
    const RunReport run = session->Report(steps, report.errors);
    switch (options.format) {
    case OutputKind::Text:
        result.out = RenderRunText(run);
        if (options.explain)
            result.out += RenderExplainText(run);
        AppendRejectedLines(result.err, report);
        break;
    case OutputKind::Json:
        result.out = RenderRunJson(run);
        break;
    case OutputKind::Export:
        result.out = RenderExport(options.exportFormat, run, options.chartOnly);
        AppendRejectedLines(result.err, report);
        break;
    }
    // Added for every format, JSON included, and after any rejected lines. A run with an explicit
    // --steps count does not get here, complete or not.
    if (result.status == ExitStatus::RunIncomplete)
        result.err += std::string(Text(TextId::Prefix, lang)) +
                      std::string(Text(TextId::RunIncomplete, lang)) + "\n";
    return result;
}

} // namespace tesmarin::cli
