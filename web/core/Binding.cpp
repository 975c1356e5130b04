// The core as the web page sees it: a C interface over one session of either
// machine, compiled to WebAssembly. Every call takes the handle tm_open gave.
// Text goes in as NUL-terminated UTF-8 and comes out as UTF-8 the handle owns
// until its next call; anything with structure (the run, the editor frame,
// the load report, the best order) comes out as JSON written by the core's own
// JSON writers. session.js wraps these calls in a small JavaScript object.
//
// The binding decides nothing: each call is one button, box or list of the
// desktop windows, made on the same Session the windows drive.
#include "chart/ChartExport.h"
#include "chart/Explain.h"
#include "chart/ExplainText.h"
#include "chart/ExportText.h"
#include "chart/RunJson.h"
#include "exercise/Exercise.h"
#include "exercise/Generate.h"
#include "exercise/Mark.h"
#include "exercise/Practising.h"
#include "machines/Machines.h"
#include "model/MessageSink.h"
#include "model/TextCodec.h"
#include "model/TextFormat.h"
#include "model/Texts.h"
#include "session/BestOrderView.h"
#include "session/Commands.h"
#include "session/Comparison.h"
#include "session/Session.h"
#include "session/StatusText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <emscripten/emscripten.h>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace tesmarin;

/// The boxes the session shows, kept until the page asks for them.
class QueuedMessages : public MessageSink {
public:
    void ShowMessage(std::string_view caption, std::string_view text) override {
        m_boxes.emplace_back(std::string(caption), std::string(text));
    }
    std::vector<std::pair<std::string, std::string>> Take() { return std::exchange(m_boxes, {}); }

private:
    std::vector<std::pair<std::string, std::string>> m_boxes;
};

struct Handle {
    QueuedMessages messages;
    std::unique_ptr<Session> session;
    std::optional<BestOrder> best;      ///< the last search, for "Alkalmaz"
    std::string out;                    ///< the last call's answer
    std::string file;                   ///< the bytes of the file the next tm_load reads
    std::unique_ptr<Solution> practice; ///< the exercise being practised, worked out
    /// Step practice (the exercise asks step and not the whole chart): the
    /// columns predicted and stepped so far.
    std::unique_ptr<StepProgress> steps;
    /// The session's program when practice began, and its instructions'
    /// numbers: the moves of order practice are read against them.
    std::string practiceProgram;
    std::vector<int> numbersBefore;
    /// A program was loaded or everything cleared since practice began.
    bool programReplaced = false;
};

const char* Reply(Handle& h, std::string text) {
    h.out = std::move(text);
    return h.out.c_str();
}

/// The run as the window shows it: one column per written clock cycle.
RunReport PresentReport(const Handle& h) {
    return h.session->Report(h.session->Chart().ColumnCount(), {});
}

/// How many of a load's errors its answer lists: a photo has hundreds of
/// thousands of rejected lines, which the boxes and the status line sum up.
constexpr std::size_t ErrorsListed = 100;

/// How much of the program memo the page shows: a file that is no program
/// (a photo chosen by mistake) has hundreds of thousands of lines, some of
/// them megabytes long, and the page would spend minutes drawing them.
constexpr std::size_t MemoLinesShown = 100;
constexpr std::size_t MemoLineWidth = 80; ///< characters

/// The memo's first MemoLinesShown lines, each cut after MemoLineWidth
/// characters with "…". "Ment" still writes the whole memo.
std::vector<std::string> ShownMemo(const MemoText& memo) {
    std::vector<std::string> shown;
    const std::size_t count = std::min(memo.size(), MemoLinesShown);
    shown.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        // Only the part shown is converted: a line can be megabytes long.
        const std::string_view stored = memo.Stored(k);
        const std::string_view part =
            memo.Latin1() ? stored.substr(0, MemoLineWidth) : Utf8Prefix(stored, MemoLineWidth);
        std::string line = memo.Latin1() ? Latin1ToUtf8(part) : std::string(part);
        if (part.size() < stored.size())
            line += "…";
        shown.push_back(std::move(line));
    }
    return shown;
}

/// A comparison's choice as the page names it.
std::string_view CompareName(CompareKind kind) {
    switch (kind) {
    case CompareKind::Forwarding:
        return "forwarding";
    case CompareKind::Pipe:
        return "pipe";
    case CompareKind::Order:
        return "order";
    }
    return {};
}

/// A comparison side's complete run as its grid shows it: `numbers`, the
/// instructions' labels; `chart`, a row of cells per instruction over the
/// written cycles; `reasons`, each held cell's sentence with its "until"
/// (the complete run is its own look-ahead) and "" elsewhere.
void WriteSideChart(JsonWriter& json, const Session& s, const ChartData& chart, Lang lang) {
    const int rows = static_cast<int>(s.Editor().memoLines.size());
    const int columns = chart.ColumnCount();
    json.Key("numbers").BeginArray();
    for (int r = 0; r < rows; ++r)
        json.String(chart.Number(r));
    json.EndArray();
    json.Key("chart").BeginArray();
    for (int r = 0; r < rows; ++r) {
        json.BeginArray();
        for (int c = 0; c < columns; ++c)
            json.String(chart.Cell(r, c));
        json.EndArray();
    }
    json.EndArray();
    json.Key("reasons").BeginArray();
    for (int r = 0; r < rows; ++r) {
        json.BeginArray();
        for (int c = 0; c < columns; ++c) {
            const std::string_view cell = chart.Cell(r, c);
            json.String(cell == "A*" || cell == "F*"
                            ? ExplainCell(s.Sim(), chart, &chart, r, c, lang)
                            : std::string());
        }
        json.EndArray();
    }
    json.EndArray();
}

std::string_view KeysName(PracticeKeys keys) {
    switch (keys) {
    case PracticeKeys::Predict:
        return "predict";
    case PracticeKeys::Refused:
        return "refused";
    case PracticeKeys::Free:
        return "free";
    }
    return {};
}

/// Whether the exercise still applies to the session: its program as
/// practice began or, when the order is asked, whatever the moves made of it
/// until another program is loaded or everything is cleared. (A line typed
/// or deleted meanwhile is marked as no order at all.)
bool Practising(const Handle& h) {
    if (!h.practice)
        return false;
    if (h.practice->Problem().Asks(AskKind::Order))
        return !h.programReplaced;
    return h.session->ProgramBytes() == h.practiceProgram;
}

/// Whether a command would give the answer away while practising: the best
/// order and the comparison always, "Meghatároz" when the dependency lines
/// are asked, "Lépés vissza" in step practice (the stepped columns stay).
bool GivesAway(const Handle& h, Command command) {
    if (!Practising(h))
        return false;
    const Exercise& exercise = h.practice->Problem();
    switch (command) {
    case Command::BestOrder:
    case Command::Compare:
        return true;
    case Command::Determine:
        return exercise.Asks(AskKind::Deps);
    case Command::StepBack:
        return StepKeysOf(exercise) == PracticeKeys::Predict;
    default:
        return false;
    }
}

/// A marking as the page reads it: {"marking": MarkingJson's document (what
/// `tesmarin exercise check --format json` writes), "message": what the
/// status line says of it, or null}, and, when `more` writes them, members
/// after these.
std::string MarkingReply(const Marking& marking, Lang lang, std::optional<std::string> message,
                         const std::function<void(JsonWriter&)>& more = {}) {
    std::string document = MarkingJson(marking, lang);
    if (!document.empty() && document.back() == '\n')
        document.pop_back();
    std::string out;
    JsonWriter json(out);
    json.BeginObject(JsonWriter::Layout::Lines);
    json.Key("marking").Literal(document);
    json.Key("message");
    if (message)
        json.String(*message);
    else
        json.Null();
    if (more)
        more(json);
    json.EndObject();
    return out;
}

/// The answer the page sent, as the practice marks it: in step practice the
/// columns stepped so far, in order practice the order the moves reached.
std::optional<Answer> PracticeAnswer(Handle& h, const char* text, std::string& error) {
    const AnswerRead read = ReadAnswer(text);
    if (!read.answer) {
        error = ExerciseErrorText(read.error, h.session->Language());
        return std::nullopt;
    }
    Answer answer = *read.answer;
    if (h.steps)
        answer.stepCycle = h.steps->Cycle() - 1;
    if (h.practice->Problem().Asks(AskKind::Order))
        answer.order = MovedOrder(h.numbersBefore, h.session->Store());
    return answer;
}

std::string ErrorReply(const std::string& error) {
    std::string out;
    JsonWriter(out).BeginObject().Key("error").String(error).EndObject();
    return out;
}

/// An exercise's settings and what it asks, as the page shows them: {"sim",
/// "pipe" (null for Moskar), "forwarding", "title", "text", "ask", "rows",
/// "cycles", "figures" (the figures asked, by their file names)}.
void WriteExerciseSummary(JsonWriter& json, const Exercise& exercise) {
    json.Key("sim").String(exercise.sim == SimKind::Varnel ? "varnel" : "moskar");
    json.Key("pipe");
    if (exercise.sim == SimKind::Varnel)
        json.String(exercise.mode.splitFetch ? "split" : "simple");
    else
        json.Null();
    json.Key("forwarding").Bool(exercise.mode.forwarding);
    json.Key("title").String(exercise.title);
    json.Key("text").String(exercise.text);
    WriteAskedMembers(json, exercise, exercise.AskedFigures());
}

} // namespace

extern "C" {

/// A new session: sim 0 is Varnel, 1 is Moskar; null for any other number.
EMSCRIPTEN_KEEPALIVE Handle* tm_open(int sim) {
    if (sim != 0 && sim != 1)
        return nullptr;
    auto h = std::make_unique<Handle>();
    h->session = MakeSession(sim == 0 ? SimKind::Varnel : SimKind::Moskar, h->messages);
    return h.release();
}

EMSCRIPTEN_KEEPALIVE void tm_close(Handle* h) {
    delete h;
}

/// The language of every text from now on, by its code ("hu", "en"); 0 for
/// an unknown code, which changes nothing.
EMSCRIPTEN_KEEPALIVE int tm_set_language(Handle* h, const char* code) {
    const std::optional<Lang> lang = LangFromCode(code);
    if (!lang)
        return 0;
    h->session->SetLanguage(*lang);
    return 1;
}

/// "Beilleszt" with the instruction box's text; a rejected line leaves its
/// box in tm_messages. Answers {"stored": …, "tail": …}: whether the line was
/// stored, and the end of it that was not read ("" when none).
EMSCRIPTEN_KEEPALIVE const char* tm_insert(Handle* h, const char* utf8) {
    const InsertResult result = h->session->Insert(Utf8ToUtf16(utf8));
    std::string out;
    JsonWriter(out)
        .BeginObject()
        .Key("stored")
        .Bool(result.stored)
        .Key("tail")
        .String(result.ignoredTail)
        .EndObject();
    return Reply(*h, std::move(out));
}

EMSCRIPTEN_KEEPALIVE void tm_delete_last(Handle* h) {
    h->session->DeleteLast();
}
EMSCRIPTEN_KEEPALIVE void tm_determine(Handle* h) {
    h->session->DetermineDependencies();
}
EMSCRIPTEN_KEEPALIVE void tm_step(Handle* h) {
    h->session->Step();
}
EMSCRIPTEN_KEEPALIVE void tm_step_back(Handle* h) {
    h->session->StepBack();
}
EMSCRIPTEN_KEEPALIVE void tm_run_to_end(Handle* h) {
    h->session->RunToEnd();
}
EMSCRIPTEN_KEEPALIVE void tm_clear_result(Handle* h) {
    h->session->ClearResult();
}
EMSCRIPTEN_KEEPALIVE void tm_clear_all(Handle* h) {
    h->session->ClearAll();
    h->programReplaced = true;
}
EMSCRIPTEN_KEEPALIVE void tm_undo(Handle* h) {
    h->session->Undo();
}

/// The "Forwarding" box (Varnel only; Moskar always forwards): 0 when the
/// machine has no such box.
EMSCRIPTEN_KEEPALIVE int tm_set_forwarding(Handle* h, int on) {
    if (!h->session->HasModes())
        return 0;
    h->session->SetForwarding(on != 0);
    return 1;
}

/// "Pipe típus": 0 simple, 1 split fetch (Varnel only; it clears the run
/// and its analysis and keeps the program, as the window's switch does); 0
/// when the machine has one pipe.
EMSCRIPTEN_KEEPALIVE int tm_set_pipe(Handle* h, int split) {
    if (!h->session->HasModes())
        return 0;
    h->session->SetSplitFetch(split != 0);
    return 1;
}

/// An item chosen (0-based) in the "Mozgasd ezt" list.
EMSCRIPTEN_KEEPALIVE void tm_choose_from(Handle* h, int item) {
    h->session->ChooseMoveFrom(item);
}

/// An item chosen in the "ez elé" list: 1 when the move was made (its verdict
/// is tm_verdict's); otherwise a box asks for both items.
EMSCRIPTEN_KEEPALIVE int tm_choose_to(Handle* h, int item) {
    return h->session->ChooseMoveTo(item) ? 1 : 0;
}

/// The last move's, applied order's or undo's sentence as {"text": "…",
/// "warns": true or false}; null when none.
EMSCRIPTEN_KEEPALIVE const char* tm_verdict(Handle* h) {
    const std::optional<OrderVerdict>& verdict = h->session->LastVerdict();
    if (!verdict)
        return Reply(*h, "null");
    std::string out;
    JsonWriter(out)
        .BeginObject()
        .Key("text")
        .String(VerdictText(h->session->Sim(), *verdict, h->session->Language()))
        .Key("warns")
        .Bool(VerdictWarns(*verdict))
        .EndObject();
    return Reply(*h, std::move(out));
}

/// Room for a file of `length` bytes, which the page writes there and the
/// next tm_load reads. The session keeps the bytes as its memo: a file of
/// 64 MB is copied into the module once, not twice.
EMSCRIPTEN_KEEPALIVE char* tm_load_buffer(Handle* h, int length) {
    // A read given up gives its memory back.
    if (length <= 0)
        h->file = std::string();
    h->file.resize(static_cast<std::size_t>(std::max(length, 0)));
    return h->file.data();
}

/// "Betölt" with the first `length` bytes tm_load_buffer's caller wrote: {"errors": [{"line",
/// "message"}, …] (the first ErrorsListed), "error_count": all of them, "stopped_at": line or null,
/// "summary": the status line's text, "boxes": the texts of the boxes the window shows for the
/// errors}. The boxes are left to the page, which shows them over the new lines.
EMSCRIPTEN_KEEPALIVE const char* tm_load(Handle* h, int length) {
    h->best.reset();
    h->programReplaced = true;
    // A file that came shorter than it said is read as it came.
    h->file.resize(std::min(h->file.size(), static_cast<std::size_t>(std::max(length, 0))));
    const LoadReport report = h->session->Load(std::exchange(h->file, {}));
    const Lang lang = h->session->Language();
    std::string out;
    JsonWriter json(out);
    json.BeginObject(JsonWriter::Layout::Lines).Key("errors");
    WriteErrors(json, std::span(report.errors).first(std::min(report.errors.size(), ErrorsListed)));
    json.Key("error_count").Number(static_cast<int>(report.errors.size()));
    json.Key("stopped_at").NumberOrNull(report.stoppedAt);
    json.Key("summary").String(
        LoadSummary(report, static_cast<int>(h->session->Editor().memoLines.size()), lang));
    json.Key("boxes").Strings(LoadBoxTexts(report, lang));
    json.EndObject();
    return Reply(*h, std::move(out));
}

/// "Ment": the file's bytes, tm_length of them (UTF-16 holds NUL bytes).
EMSCRIPTEN_KEEPALIVE const char* tm_save(Handle* h) {
    return Reply(*h, h->session->SaveBytes());
}

/// The program alone as "Ment" writes it (a loaded file's rejected and
/// unread lines left out), tm_length bytes: what the page's address carries.
EMSCRIPTEN_KEEPALIVE const char* tm_program(Handle* h) {
    return Reply(*h, h->session->ProgramBytes());
}

/// The length in bytes of the last answer.
EMSCRIPTEN_KEEPALIVE int tm_length(Handle* h) {
    return static_cast<int>(h->out.size());
}

/// "Legjobb sorrend": the search in the present mode, as `tesmarin best
/// --format json` writes it; kept for tm_apply_best.
EMSCRIPTEN_KEEPALIVE const char* tm_best(Handle* h) {
    h->best = h->session->FindBest();
    return Reply(*h, RenderBestJson(h->session->BestReport(*h->best, {})));
}

/// "Alkalmaz": the last search's order, taken as a move; 0 when there was no
/// search since the program last changed by a load.
EMSCRIPTEN_KEEPALIVE int tm_apply_best(Handle* h) {
    if (!h->best)
        return 0;
    h->session->ApplyOrder(h->best->order);
    h->best.reset();
    return 1;
}

/// The run as `tesmarin run --format json` writes it (sim, pipe,
/// forwarding, steps, program, errors, deps, numbers, chart, log, why,
/// stats), over the columns written so far.
EMSCRIPTEN_KEEPALIVE const char* tm_run_json(Handle* h) {
    return Reply(*h, RenderRunJson(PresentReport(*h)));
}

/// The editor frame and the buttons' states: {"memo" (as ShownMemo cuts
/// it), "memo_lines" (how many the memo holds), "deps", "list",
/// "move_from", "move_to", "can_undo", "can_step_back", "run_complete",
/// "run_in_progress", "deps_ready", "forwarding", "pipe", "lang"}.
EMSCRIPTEN_KEEPALIVE const char* tm_editor(Handle* h) {
    const Session& s = *h->session;
    const EditorState& editor = s.Editor();
    std::string out;
    JsonWriter json(out);
    json.BeginObject(JsonWriter::Layout::Lines);
    json.Key("memo").Strings(ShownMemo(editor.memoLines));
    json.Key("memo_lines").Number(static_cast<int>(editor.memoLines.size()));
    json.Key("deps").Strings(editor.depsLines);
    json.Key("list").Strings(editor.listItems);
    json.Key("move_from").Number(editor.moveFrom);
    json.Key("move_to").Number(editor.moveTo);
    json.Key("can_undo").Bool(s.CanUndo());
    json.Key("can_step_back").Bool(s.CanStepBack());
    json.Key("run_complete").Bool(s.RunComplete());
    json.Key("run_in_progress").Bool(s.RunInProgress());
    json.Key("deps_ready").Bool(s.Run().depsReady);
    json.Key("forwarding").Bool(s.Forwards());
    json.Key("pipe");
    if (s.PipeName().empty())
        json.Null();
    else
        json.String(s.PipeName());
    json.Key("lang").String(LangCode(s.Language()));
    json.Key("least_columns").Number(LeastChartColumns);
    json.EndObject();
    return Reply(*h, std::move(out));
}

/// A held cell's sentence with the cycle its hold ends in (0-based row and
/// column); "" for a cell without a reason.
EMSCRIPTEN_KEEPALIVE const char* tm_explain(Handle* h, int row, int column) {
    return Reply(*h, h->session->ExplainCell(row, column));
}

/// The run's figures as the statistics list them, in the session's
/// language: [{"label": "Ciklusok", "value": "11"}, …].
EMSCRIPTEN_KEEPALIVE const char* tm_figures(Handle* h) {
    std::string out;
    JsonWriter json(out);
    json.BeginArray(JsonWriter::Layout::Lines);
    for (const RunFigure& figure : RunFigures(PresentReport(*h)))
        json.BeginObject()
            .Key("label")
            .String(Text(figure.label, h->session->Language()))
            .Key("value")
            .String(figure.value)
            .EndObject();
    json.EndArray();
    return Reply(*h, std::move(out));
}

/// The status line: {"figures": the run's figures in one line, "step": what
/// a press of "Lépés" or "Futtatás végig" leaves there ("" for nothing)}.
EMSCRIPTEN_KEEPALIVE const char* tm_status(Handle* h) {
    std::string out;
    JsonWriter(out)
        .BeginObject()
        .Key("figures")
        .String(FiguresLine(*h->session))
        .Key("step")
        .String(StepMessage(*h->session))
        .EndObject();
    return Reply(*h, std::move(out));
}

/// "Összehasonlítás" of the choice named (forwarding, pipe, order): the two
/// complete runs' figures, as the window shows them under its two charts,
/// {"kind", "caption", "sides": [{"caption", "figures" (the line under
/// the chart), "stats" (as the run document's), "numbers", "chart",
/// "reasons" (the grid itself), "labels" (each row's label with its
/// instruction in that side's order)}, …]}, no sides without a program; null
/// for a choice this machine does not offer.
EMSCRIPTEN_KEEPALIVE const char* tm_compare(Handle* h, const char* name) {
    const Session& s = *h->session;
    const Lang lang = s.Language();
    for (const CompareKind kind : CompareKinds(s.Sim())) {
        if (CompareName(kind) != name)
            continue;
        std::string out;
        JsonWriter json(out);
        json.BeginObject(JsonWriter::Layout::Lines);
        json.Key("kind").String(CompareName(kind));
        json.Key("caption").String(Text(CompareChoiceCaption(kind), lang));
        json.Key("sides").BeginArray(JsonWriter::Layout::Lines);
        for (const CompareSide& side : CompareSides(s, kind)) {
            json.BeginObject();
            json.Key("caption").String(Text(side.caption, lang));
            json.Key("figures").String(StatsLine(side.stats, lang));
            json.Key("stats");
            WriteStats(json, side.stats);
            WriteSideChart(json, s, side.run.state.chart, lang);
            json.Key("labels").Strings(side.labels);
            json.EndObject();
        }
        json.EndArray().EndObject();
        return Reply(*h, std::move(out));
    }
    return Reply(*h, "null");
}

/// The run exported as the tool's --format names it: text, csv, markdown,
/// html, latex, svg, or json; "" for any other name.
EMSCRIPTEN_KEEPALIVE const char* tm_export(Handle* h, const char* format, int chartOnly) {
    const std::string_view name = format;
    if (name == "json")
        return tm_run_json(h);
    const std::optional<ExportFormat> parsed = ParseExportFormat(name);
    if (!parsed)
        return Reply(*h, {});
    return Reply(*h, RenderExport(*parsed, PresentReport(*h), chartOnly != 0));
}

/// "Másolás" of a block of cells (rows and columns 0-based, ends excluded;
/// CopiedCells: the whole chart when nothing written is in the block) in the
/// kind a clipboard item holds: 0 tab-separated
/// text, 1 the HTML table a paste into a word processor takes, 2 the picture
/// the windows put beside them, as SVG; "" for another kind.
EMSCRIPTEN_KEEPALIVE const char* tm_copy(Handle* h, int firstRow, int endRow, int firstColumn,
                                         int endColumn, int kind) {
    const RunReport report = PresentReport(*h);
    const CellRange range = CopiedCells(report, {firstRow, endRow, firstColumn, endColumn});
    switch (kind) {
    case 0:
        return Reply(*h, CellsAsTabText(report, range));
    case 1:
        return Reply(*h, CellsAsHtmlTable(report, range));
    case 2:
        return Reply(*h, DrawingAsSvg(LayOutCells(report, range)));
    default:
        return Reply(*h, {});
    }
}

/// What every export and print names at its top: the machine, its settings
/// and how far the run is, in the session's language.
EMSCRIPTEN_KEEPALIVE const char* tm_heading(Handle* h) {
    // Asked at every redraw: from the settings and the chart alone, without
    // the figures a whole report counts.
    const Session& s = *h->session;
    return Reply(*h, RunHeading(s.Sim(), s.PipeName(), s.Forwards(), s.RunComplete(),
                                RunCycles(s.Chart()), s.Language()));
}

/// Every text of the language named ("hu", "en") in TextId order, as a JSON
/// list of strings, so the page shows the windows' captions and spoken names
/// without a copy of its own; null for an unknown code.
EMSCRIPTEN_KEEPALIVE const char* tm_catalogue(Handle* h, const char* code) {
    const std::optional<Lang> lang = LangFromCode(code);
    if (!lang)
        return Reply(*h, "null");
    std::string out;
    JsonWriter json(out);
    json.BeginArray();
    for (const TextEntry& entry : Catalogue)
        json.String(Text(entry.id, *lang));
    json.EndArray();
    return Reply(*h, std::move(out));
}

/// The boxes shown since the last ask, oldest first, as
/// [{"caption": "HIBA", "text": "…"}, …]; asking empties the queue.
EMSCRIPTEN_KEEPALIVE const char* tm_messages(Handle* h) {
    std::string out;
    JsonWriter json(out);
    json.BeginArray();
    for (const auto& [caption, text] : h->messages.Take())
        json.BeginObject().Key("caption").String(caption).Key("text").String(text).EndObject();
    json.EndArray();
    return Reply(*h, std::move(out));
}

/// The choices "Összehasonlítás" offers on this machine, in the order its
/// list shows them: [{"kind": the name tm_compare takes, "caption"}, …].
EMSCRIPTEN_KEEPALIVE const char* tm_compare_kinds(Handle* h) {
    std::string out;
    JsonWriter json(out);
    json.BeginArray();
    for (const CompareKind kind : CompareKinds(h->session->Sim()))
        json.BeginObject()
            .Key("kind")
            .String(CompareName(kind))
            .Key("caption")
            .String(Text(CompareChoiceCaption(kind), h->session->Language()))
            .EndObject();
    json.EndArray();
    return Reply(*h, std::move(out));
}

/// "Legjobb sorrend" as its box shows it (ViewBestOrder): {"unchanged",
/// "present", "best" (each order's numbered lines), "present_caption",
/// "best_caption", "orders_caption"}; the order is kept for tm_apply_best.
EMSCRIPTEN_KEEPALIVE const char* tm_best_view(Handle* h) {
    h->best = h->session->FindBest();
    const BestOrderView view = ViewBestOrder(*h->session, *h->best, h->session->Language());
    std::string out;
    JsonWriter(out)
        .BeginObject()
        .Key("unchanged")
        .Bool(view.unchanged)
        .Key("present")
        .Strings(view.present)
        .Key("best")
        .Strings(view.best)
        .Key("present_caption")
        .String(view.presentCaption)
        .Key("best_caption")
        .String(view.bestCaption)
        .Key("orders_caption")
        .String(view.ordersCaption)
        .EndObject();
    return Reply(*h, std::move(out));
}

/// Every export kind (ExportTable), in the order a save dialog lists them:
/// [{"name" (as tm_export takes it; a drawn kind is drawn from "svg"),
/// "extension", "caption", "mime", "drawn"}, …].
EMSCRIPTEN_KEEPALIVE const char* tm_export_kinds(Handle* h) {
    std::string out;
    JsonWriter json(out);
    json.BeginArray();
    for (const ExportFormatInfo& entry : ExportTable)
        json.BeginObject()
            .Key("name")
            .String(entry.name)
            .Key("extension")
            .String(entry.extension)
            .Key("caption")
            .String(Text(entry.caption, h->session->Language()))
            .Key("mime")
            .String(entry.mime)
            .Key("drawn")
            .Bool(entry.making == ExportMaking::Drawn)
            .EndObject();
    json.EndArray();
    return Reply(*h, std::move(out));
}

/// Which commands have something to act on now (CommandEnabled), and while
/// practising do not give the answer away (GivesAway): bit k set for the
/// command numbered k in Command's order.
EMSCRIPTEN_KEEPALIVE int tm_commands(Handle* h) {
    int enabled = 0;
    for (int k = 0; k < CommandCount; ++k) {
        const auto command = static_cast<Command>(k);
        if (CommandEnabled(*h->session, command) && !GivesAway(*h, command))
            enabled |= 1 << k;
    }
    return enabled;
}

/// "Új feladat…": an exercise drawn at `level` ("easy", "medium", "hard")
/// with `seed` (decimal digits, any 64-bit number) for this session's
/// machine in its present mode, the same as `tesmarin exercise new --level
/// LEVEL --seed SEED` makes: {"error": null, "file": the exercise file's
/// text}, or {"error": the sentence, "file": null}. Changes nothing.
EMSCRIPTEN_KEEPALIVE const char* tm_generate(Handle* h, const char* level, const char* seed) {
    const Session& s = *h->session;
    const std::optional<Level> chosen = LevelFromName(level);
    const std::string_view digits(seed);
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    std::string out;
    JsonWriter json(out);
    json.BeginObject(JsonWriter::Layout::Lines);
    if (!chosen || digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        json.Key("error").String(std::string(Text(TextId::ToolBadLevel, s.Language())) + level +
                                 " " + std::string(digits));
        json.Key("file").Null();
    } else {
        const GeneratedExercise made = Generate(LevelSettings(*chosen, s.Sim(), s.Mode()), number,
                                                SessionMakerFor(s.Sim()), s.Language());
        if (made.exercise) {
            json.Key("error").Null();
            json.Key("file").String(WriteExercise(*made.exercise));
        } else {
            json.Key("error").String(made.error);
            json.Key("file").Null();
        }
    }
    json.EndObject();
    return Reply(*h, std::move(out));
}

/// Reads the exercise file tm_load_buffer's caller wrote (`length` bytes),
/// changing nothing: {"error": null, "exercise": {the summary}}, or
/// {"error": the sentence naming the key and what is wrong, "exercise": null}.
EMSCRIPTEN_KEEPALIVE const char* tm_exercise_read(Handle* h, int length) {
    h->file.resize(std::min(h->file.size(), static_cast<std::size_t>(std::max(length, 0))));
    const ExerciseRead read = ReadExercise(std::exchange(h->file, {}));
    std::string out;
    JsonWriter json(out);
    json.BeginObject(JsonWriter::Layout::Lines);
    if (!read.exercise) {
        json.Key("error").String(ExerciseErrorText(read.error, h->session->Language()));
        json.Key("exercise").Null();
    } else {
        json.Key("error").Null();
        json.Key("exercise").BeginObject();
        WriteExerciseSummary(json, *read.exercise);
        json.EndObject();
    }
    json.EndObject();
    return Reply(*h, std::move(out));
}

/// Begins practice on the exercise file tm_load_buffer's caller wrote: the
/// session takes the exercise's settings and, when it holds another program,
/// loads the exercise's program as "Betölt" does; its run is left as it was,
/// for the end of practice. Answers the grid the student fills: {"error":
/// null, "exercise": {the summary}, "load": the load's status line text
/// ("" when nothing was rejected or nothing loaded), "rows", "columns",
/// "numbers" (each row's label), "asked" (a row of 0 or 1 per instruction),
/// "hints" (each cell not asked as the chart shows it, "" where asked),
/// "words" (the completion list), "chart" (whether cells are asked; without,
/// the hints are empty too, for the chart would give the rest away),
/// "figures" (the figures asked, [{"name", "label"}]), "deps" (whether the
/// dependency lines are asked), "keys" (what the step keys do: "predict" in
/// step practice, tm_practice_step; "refused" while cells or figures are
/// asked; "free", they step the session's run), "cycle" (step practice: the
/// clock cycle predicted first; null otherwise), "prompt" (what the status
/// line says as practice begins)}; {"error": the sentence, …} for a file
/// that is no exercise or one of the other machine, which change nothing.
EMSCRIPTEN_KEEPALIVE const char* tm_practice_begin(Handle* h, int length) {
    h->file.resize(std::min(h->file.size(), static_cast<std::size_t>(std::max(length, 0))));
    ExerciseRead read = ReadExercise(std::exchange(h->file, {}));
    Session& s = *h->session;
    const Lang lang = s.Language();
    std::string out;
    JsonWriter json(out);
    json.BeginObject(JsonWriter::Layout::Lines);
    if (!read.exercise || read.exercise->sim != s.Sim()) {
        json.Key("error").String(read.exercise
                                     ? FormatText(Text(TextId::PracticeOtherMachine, lang),
                                                  {MachineName(read.exercise->sim)})
                                     : ExerciseErrorText(read.error, lang));
        json.EndObject();
        return Reply(*h, std::move(out));
    }
    const Exercise& exercise = *read.exercise;
    if (s.HasModes()) {
        if (s.Mode().splitFetch != exercise.mode.splitFetch)
            s.SetSplitFetch(exercise.mode.splitFetch);
        if (s.Forwards() != exercise.mode.forwarding)
            s.SetForwarding(exercise.mode.forwarding);
    }
    std::string loadSummary;
    if (s.ProgramBytes() != exercise.program) {
        h->best.reset();
        const LoadReport report = s.Load(exercise.program);
        if (!report.errors.empty())
            loadSummary = LoadSummary(report, static_cast<int>(s.Editor().memoLines.size()), lang);
        h->messages.Take();
    }
    h->steps.reset();
    h->practice = std::make_unique<Solution>(exercise, SessionMakerFor(exercise.sim));
    const Solution& solution = *h->practice;
    const PracticeKeys keys = StepKeysOf(exercise);
    if (keys == PracticeKeys::Predict)
        h->steps = std::make_unique<StepProgress>(solution);
    h->practiceProgram = s.ProgramBytes();
    h->numbersBefore = InstructionNumbers(s.Store());
    h->programReplaced = false;
    json.Key("error").Null();
    json.Key("exercise").BeginObject();
    WriteExerciseSummary(json, exercise);
    json.EndObject();
    json.Key("load").String(loadSummary);
    json.Key("rows").Number(solution.Rows());
    json.Key("columns").Number(solution.Columns());
    json.Key("numbers").BeginArray();
    for (int r = 0; r < solution.Rows(); ++r)
        json.String(solution.Run().Chart().Number(r));
    json.EndArray();
    json.Key("asked").BeginArray(JsonWriter::Layout::Lines);
    for (int r = 0; r < solution.Rows(); ++r) {
        json.BeginArray();
        for (int c = 0; c < solution.Columns(); ++c)
            json.Number(solution.Asked(r, c) ? 1 : 0);
        json.EndArray();
    }
    json.EndArray();
    const bool chart = exercise.Asks(AskKind::Chart) || exercise.Asks(AskKind::Step);
    json.Key("hints").BeginArray(JsonWriter::Layout::Lines);
    for (int r = 0; r < solution.Rows(); ++r) {
        json.BeginArray();
        for (int c = 0; c < solution.Columns(); ++c)
            json.String(!chart || solution.Asked(r, c) ? std::string_view() : solution.Cell(r, c));
        json.EndArray();
    }
    json.EndArray();
    json.Key("words").BeginArray();
    for (const std::string_view word : solution.CellWords())
        json.String(word);
    json.EndArray();
    json.Key("chart").Bool(chart);
    json.Key("figures").BeginArray();
    if (exercise.Asks(AskKind::Figures))
        for (const Figure figure : exercise.AskedFigures())
            json.BeginObject()
                .Key("name")
                .String(FigureName(figure))
                .Key("label")
                .String(Text(FigureLabel(figure), lang))
                .EndObject();
    json.EndArray();
    json.Key("deps").Bool(exercise.Asks(AskKind::Deps));
    json.Key("keys").String(KeysName(keys));
    json.Key("cycle").NumberOrNull(h->steps ? std::optional<int>(h->steps->Cycle()) : std::nullopt);
    json.Key("prompt").String(PracticePrompt(solution, lang));
    json.EndObject();
    return Reply(*h, std::move(out));
}

/// "Ellenőrzés": marks an answer to the exercise being practised, the answer
/// as `tesmarin exercise check` reads one (JSON: {"cells": [[…]], "figures":
/// {…}, "deps": […]}). In step practice the cells are marked up to the last
/// column stepped, and when the order is asked it is the order the moves
/// reached since practice began, whatever the answer says. Answers
/// {"marking": MarkingJson's document, exactly as that command writes it with
/// --format json and "step" and "order" given so, "message": when the order is
/// asked what the status line says of it (PracticeOrderRight with the best
/// order's cycles, or why it is not right), null otherwise}; {"error": the
/// sentence} for an answer that cannot be read; null when nothing is being
/// practised.
EMSCRIPTEN_KEEPALIVE const char* tm_practice_mark(Handle* h, const char* text) {
    if (!h->practice)
        return Reply(*h, "null");
    const Lang lang = h->session->Language();
    std::string error;
    const std::optional<Answer> answer = PracticeAnswer(*h, text, error);
    if (!answer)
        return Reply(*h, ErrorReply(error));
    const Marking marking = Mark(*h->practice, *answer, lang);
    std::optional<std::string> message;
    if (const MarkedItem* order = OrderItem(marking))
        message = OrderVerdictText(*h->practice, order, lang);
    return Reply(*h, MarkingReply(marking, lang, std::move(message)));
}

/// "Lépés" in step practice: the student's prediction of the column being
/// predicted (the answer as tm_practice_mark takes it, the earlier columns'
/// cells as they were predicted) is marked and the column stepped. Answers
/// {"marking": the answer marked up to that column, "message": the status
/// line (that column's cells right of asked and the next prompt, or the end
/// of the run with the score), "column": the stepped column's cells as the
/// chart shows them, a string per row, "cycle": the clock cycle predicted
/// next, "finished": whether the run is over}; {"error": the sentence} for an
/// answer that cannot be read; null outside step practice and once finished.
EMSCRIPTEN_KEEPALIVE const char* tm_practice_step(Handle* h, const char* text) {
    if (!h->practice || !h->steps || h->steps->Finished())
        return Reply(*h, "null");
    const Lang lang = h->session->Language();
    std::string error;
    const std::optional<Answer> answer = PracticeAnswer(*h, text, error);
    if (!answer)
        return Reply(*h, ErrorReply(error));
    const int column = h->steps->Cycle() - 1;
    std::optional<StepProgress::Stepping> stepped = h->steps->Step(*answer, lang);
    if (!stepped)
        return Reply(*h, "null");
    const Solution& solution = *h->practice;
    const StepProgress& steps = *h->steps;
    return Reply(*h, MarkingReply(stepped->marking, lang, std::move(stepped->message),
                                  [&](JsonWriter& json) {
                                      json.Key("column").BeginArray();
                                      for (int r = 0; r < solution.Rows(); ++r)
                                          json.String(solution.Cell(r, column));
                                      json.EndArray();
                                      json.Key("cycle").Number(steps.Cycle());
                                      json.Key("finished").Bool(steps.Finished());
                                  }));
}

/// Whether practice still stands (Practising): 0 once the session's program
/// is no longer the exercise's, and when nothing is being practised.
EMSCRIPTEN_KEEPALIVE int tm_practising(Handle* h) {
    return Practising(*h) ? 1 : 0;
}

/// "Megoldás mutatása" of an exercise asking the order: the program takes the
/// best order as "Alkalmaz" of the best order's box gives it (undone as a
/// move is): the best order's rows, through the numbers they had as practice
/// began, to the rows that hold those instructions now; a line typed since
/// stays after them. 0 when the order is not asked.
EMSCRIPTEN_KEEPALIVE int tm_practice_apply_best(Handle* h) {
    if (!Practising(*h) || !h->practice->Problem().Asks(AskKind::Order))
        return 0;
    h->session->ApplyOrder(BestOrderNow(*h->practice, h->numbersBefore, h->session->Store()));
    return 1;
}

/// "Megoldás mutatása": every cell of the complete run as the chart shows
/// it, [[…], …] ("" for a cell never written and for the finished mark);
/// null when nothing is being practised.
EMSCRIPTEN_KEEPALIVE const char* tm_practice_solution(Handle* h) {
    if (!h->practice)
        return Reply(*h, "null");
    const Solution& solution = *h->practice;
    std::string out;
    JsonWriter json(out);
    json.BeginArray(JsonWriter::Layout::Lines);
    for (int r = 0; r < solution.Rows(); ++r) {
        json.BeginArray();
        for (int c = 0; c < solution.Columns(); ++c)
            json.String(solution.Cell(r, c));
        json.EndArray();
    }
    json.EndArray();
    return Reply(*h, std::move(out));
}

/// "Gyakorlás vége": the exercise is let go; the session is as practice left it.
EMSCRIPTEN_KEEPALIVE void tm_practice_end(Handle* h) {
    h->steps.reset();
    h->practice.reset();
}

/// "Feladat mentése": the file of an exercise, tm_length bytes. With `ask`
/// empty, the exercise being practised as it was read (its unknown keys
/// kept); otherwise the session's program and settings asking the kinds
/// named, comma-separated ("chart,figures"). "" for an unknown kind, or for
/// an empty `ask` when nothing is being practised.
EMSCRIPTEN_KEEPALIVE const char* tm_exercise_write(Handle* h, const char* ask) {
    std::string_view names = ask;
    if (names.empty())
        return Reply(*h, h->practice ? WriteExercise(h->practice->Problem()) : std::string());
    Exercise exercise;
    const Session& s = *h->session;
    exercise.sim = s.Sim();
    exercise.mode = s.HasModes() ? s.Mode() : MachineMode{};
    exercise.program = s.ProgramBytes();
    while (true) {
        const std::size_t comma = names.find(',');
        const std::optional<AskKind> kind = AskKindFromName(names.substr(0, comma));
        if (!kind)
            return Reply(*h, {});
        if (!exercise.Asks(*kind))
            exercise.ask.push_back(*kind);
        if (comma == std::string_view::npos)
            break;
        names.remove_prefix(comma + 1);
    }
    return Reply(*h, WriteExercise(exercise));
}

} // extern "C"
