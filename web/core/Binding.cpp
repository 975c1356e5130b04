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
#include "cli/BestJson.h"
#include "model/MessageSink.h"
#include "model/TextCodec.h"
#include "model/Texts.h"
#include "moskar/core/MoskarSession.h"
#include "session/BestOrderView.h"
#include "session/Commands.h"
#include "session/Comparison.h"
#include "session/Session.h"
#include "session/StatusText.h"
#include "varnel/core/VarnelSession.h"

#include <algorithm>
#include <emscripten/emscripten.h>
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
    varnel::VarnelSession* varnel = nullptr; ///< the same session when it is Varnel's
    std::optional<BestOrder> best;           ///< the last search, for "Alkalmaz"
    std::string out;                         ///< the last call's answer
};

const char* Answer(Handle& h, std::string text) {
    h.out = std::move(text);
    return h.out.c_str();
}

/// The run as the window shows it: one column per written clock cycle.
RunReport PresentReport(const Handle& h) {
    return h.session->Report(h.session->Chart().ColumnCount(), {});
}

void AppendList(std::string& out, const std::vector<std::string>& items) {
    out += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += ", ";
        AppendJsonString(out, items[i]);
    }
    out += ']';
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
std::vector<std::string> ShownMemo(const std::vector<std::string>& memo) {
    std::vector<std::string> shown;
    const std::size_t count = std::min(memo.size(), MemoLinesShown);
    shown.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        const std::string_view line = Utf8Prefix(memo[k], MemoLineWidth);
        shown.push_back(line.size() < memo[k].size() ? std::string(line) + "…" : memo[k]);
    }
    return shown;
}

const char* Bool(bool value) {
    return value ? "true" : "false";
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
void AppendSideChart(std::string& out, const Session& s, const ChartData& chart, Lang lang) {
    const int rows = static_cast<int>(s.Editor().memoLines.size());
    const int columns = chart.ColumnCount();
    std::vector<std::string> numbers;
    for (int r = 0; r < rows; ++r)
        numbers.push_back(chart.Number(r));
    out += ", \"numbers\": ";
    AppendList(out, numbers);
    std::string cells = "[";
    std::string reasons = "[";
    for (int r = 0; r < rows; ++r) {
        std::vector<std::string> rowCells;
        std::vector<std::string> rowReasons;
        for (int c = 0; c < columns; ++c) {
            const std::string_view cell = chart.Cell(r, c);
            rowCells.emplace_back(cell);
            rowReasons.push_back(cell == "A*" || cell == "F*"
                                     ? ExplainCell(s.Sim(), chart, &chart, r, c, lang)
                                     : std::string());
        }
        cells += r > 0 ? ", " : "";
        AppendList(cells, rowCells);
        reasons += r > 0 ? ", " : "";
        AppendList(reasons, rowReasons);
    }
    out += ", \"chart\": " + cells + "], \"reasons\": " + reasons + ']';
}

} // namespace

extern "C" {

/// A new session: sim 0 is Varnel, 1 is Moskar; null for any other number.
EMSCRIPTEN_KEEPALIVE Handle* tm_open(int sim) {
    auto h = std::make_unique<Handle>();
    if (sim == 0) {
        auto varnel = std::make_unique<varnel::VarnelSession>(h->messages);
        h->varnel = varnel.get();
        h->session = std::move(varnel);
    } else if (sim == 1) {
        h->session = std::make_unique<moskar::MoskarSession>(h->messages);
    } else {
        return nullptr;
    }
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
    std::string out = "{\"stored\": ";
    out += Bool(result.stored);
    out += ", \"tail\": ";
    AppendJsonString(out, result.ignoredTail);
    out += "}";
    return Answer(*h, std::move(out));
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
}
EMSCRIPTEN_KEEPALIVE void tm_undo(Handle* h) {
    h->session->Undo();
}

/// The "Forwarding" box (Varnel only; Moskar always forwards): 0 when the
/// machine has no such box.
EMSCRIPTEN_KEEPALIVE int tm_set_forwarding(Handle* h, int on) {
    if (h->varnel == nullptr)
        return 0;
    h->varnel->SetForwarding(on != 0);
    return 1;
}

/// "Pipe típus": 0 simple, 1 split fetch (Varnel only; it clears the run
/// and its analysis and keeps the program, as the window's switch does); 0
/// when the machine has one pipe.
EMSCRIPTEN_KEEPALIVE int tm_set_pipe(Handle* h, int split) {
    if (h->varnel == nullptr)
        return 0;
    h->varnel->SetPipeType(split != 0 ? varnel::PipeKind::SplitFetchPipe
                                      : varnel::PipeKind::SimplePipe);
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
        return Answer(*h, "null");
    std::string out = "{\"text\": ";
    AppendJsonString(out, VerdictText(h->session->Sim(), *verdict, h->session->Language()));
    out += ", \"warns\": ";
    out += Bool(VerdictWarns(*verdict));
    out += '}';
    return Answer(*h, std::move(out));
}

/// "Betölt" with the file's bytes: {"errors": [{"line", "message"}, …] (the
/// first ErrorsListed), "error_count": all of them, "stopped_at": line or null, "summary": the
/// status line's text, "boxes": the texts of the boxes the window shows for the errors}. The boxes
/// are left to the page, which shows them over the new lines.
EMSCRIPTEN_KEEPALIVE const char* tm_load(Handle* h, const char* bytes, int length) {
    h->best.reset();
    const LoadReport report =
        h->session->Load(std::string_view(bytes, static_cast<std::size_t>(length)));
    std::string out = "{\n  \"errors\": ";
    AppendErrorList(out,
                    std::span(report.errors).first(std::min(report.errors.size(), ErrorsListed)));
    out += ",\n  \"error_count\": " + std::to_string(report.errors.size());
    out += ",\n  \"stopped_at\": ";
    out += report.stoppedAt ? std::to_string(*report.stoppedAt) : "null";
    out += ",\n  \"summary\": ";
    AppendJsonString(out,
                     LoadSummary(report, static_cast<int>(h->session->Editor().memoLines.size()),
                                 h->session->Language()));
    out += ",\n  \"boxes\": ";
    AppendList(out, LoadBoxTexts(report, h->session->Language()));
    out += "\n}\n";
    return Answer(*h, std::move(out));
}

/// "Ment": the file's bytes, tm_length of them (UTF-16 holds NUL bytes).
EMSCRIPTEN_KEEPALIVE const char* tm_save(Handle* h) {
    return Answer(*h, h->session->SaveBytes());
}

/// The program alone as "Ment" writes it (a loaded file's rejected and
/// unread lines left out), tm_length bytes: what the page's address carries.
EMSCRIPTEN_KEEPALIVE const char* tm_program(Handle* h) {
    return Answer(*h, h->session->ProgramBytes());
}

/// The length in bytes of the last answer.
EMSCRIPTEN_KEEPALIVE int tm_length(Handle* h) {
    return static_cast<int>(h->out.size());
}

/// "Legjobb sorrend": the search in the present mode, as `tesmarin best
/// --format json` writes it; kept for tm_apply_best.
EMSCRIPTEN_KEEPALIVE const char* tm_best(Handle* h) {
    h->best = h->session->FindBest();
    return Answer(
        *h, cli::RenderBestJson(cli::BestReport{
                .sim = h->session->Sim(),
                .pipe = h->session->PipeName(),
                .forwarding = h->session->Sim() == SimKind::Moskar || h->session->Mode().forwarding,
                .store = &h->session->Store(),
                .errors = {},
                .best = &*h->best,
            }));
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
    return Answer(*h, RenderRunJson(PresentReport(*h)));
}

/// The editor frame and the buttons' states: {"memo" (as ShownMemo cuts
/// it), "memo_lines" (how many the memo holds), "deps", "list",
/// "move_from", "move_to", "can_undo", "can_step_back", "run_complete",
/// "run_in_progress", "deps_ready", "forwarding", "pipe", "lang"}.
EMSCRIPTEN_KEEPALIVE const char* tm_editor(Handle* h) {
    const Session& s = *h->session;
    const EditorState& editor = s.Editor();
    std::string out = "{\n  \"memo\": ";
    AppendList(out, ShownMemo(editor.memoLines));
    out += ",\n  \"memo_lines\": " + std::to_string(editor.memoLines.size());
    out += ",\n  \"deps\": ";
    AppendList(out, editor.depsLines);
    out += ",\n  \"list\": ";
    AppendList(out, editor.listItems);
    out += ",\n  \"move_from\": " + std::to_string(editor.moveFrom);
    out += ",\n  \"move_to\": " + std::to_string(editor.moveTo);
    out += ",\n  \"can_undo\": ";
    out += Bool(s.CanUndo());
    out += ",\n  \"can_step_back\": ";
    out += Bool(s.CanStepBack());
    out += ",\n  \"run_complete\": ";
    out += Bool(s.RunComplete());
    out += ",\n  \"run_in_progress\": ";
    out += Bool(s.RunInProgress());
    out += ",\n  \"deps_ready\": ";
    out += Bool(s.Run().depsReady);
    out += ",\n  \"forwarding\": ";
    out += Bool(s.Sim() == SimKind::Moskar || s.Mode().forwarding);
    out += ",\n  \"pipe\": ";
    if (s.PipeName().empty())
        out += "null";
    else
        AppendJsonString(out, s.PipeName());
    out += ",\n  \"lang\": ";
    AppendJsonString(out, LangCode(s.Language()));
    out += "\n}\n";
    return Answer(*h, std::move(out));
}

/// A held cell's sentence with the cycle its hold ends in (0-based row and
/// column); "" for a cell without a reason.
EMSCRIPTEN_KEEPALIVE const char* tm_explain(Handle* h, int row, int column) {
    return Answer(*h, h->session->ExplainCell(row, column));
}

/// The run's figures as the statistics list them, in the session's
/// language: [{"label": "Ciklusok", "value": "11"}, …].
EMSCRIPTEN_KEEPALIVE const char* tm_figures(Handle* h) {
    std::string out = "[";
    bool first = true;
    for (const RunFigure& figure : RunFigures(PresentReport(*h))) {
        out += first ? "" : ",\n ";
        first = false;
        out += "{\"label\": ";
        AppendJsonString(out, Text(figure.label, h->session->Language()));
        out += ", \"value\": ";
        AppendJsonString(out, figure.value);
        out += '}';
    }
    out += "]";
    return Answer(*h, std::move(out));
}

/// The status line: {"figures": the run's figures in one line, "step": what
/// a press of "Lépés" or "Futtatás végig" leaves there ("" for nothing)}.
EMSCRIPTEN_KEEPALIVE const char* tm_status(Handle* h) {
    std::string out = "{\"figures\": ";
    AppendJsonString(out, FiguresLine(*h->session));
    out += ", \"step\": ";
    AppendJsonString(out, StepMessage(*h->session));
    out += '}';
    return Answer(*h, std::move(out));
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
        std::string out = "{\n  \"kind\": ";
        AppendJsonString(out, CompareName(kind));
        out += ",\n  \"caption\": ";
        AppendJsonString(out, Text(CompareChoiceCaption(kind), lang));
        out += ",\n  \"sides\": [";
        const std::vector<CompareSide> sides = CompareSides(s, kind);
        for (std::size_t k = 0; k < sides.size(); ++k) {
            out += k == 0 ? "\n    {\"caption\": " : ",\n    {\"caption\": ";
            AppendJsonString(out, Text(sides[k].caption, lang));
            out += ", \"figures\": ";
            AppendJsonString(out, StatsLine(sides[k].stats, lang));
            out += ", \"stats\": ";
            AppendStats(out, sides[k].stats);
            AppendSideChart(out, s, sides[k].run.state.chart, lang);
            out += ", \"labels\": ";
            AppendList(out, sides[k].labels);
            out += '}';
        }
        out += sides.empty() ? "]\n}\n" : "\n  ]\n}\n";
        return Answer(*h, std::move(out));
    }
    return Answer(*h, "null");
}

/// The run exported as the tool's --format names it: text, csv, markdown,
/// html, latex, svg, or json; "" for any other name.
EMSCRIPTEN_KEEPALIVE const char* tm_export(Handle* h, const char* format, int chartOnly) {
    const std::string_view name = format;
    if (name == "json")
        return tm_run_json(h);
    const std::optional<ExportFormat> parsed = ParseExportFormat(name);
    if (!parsed)
        return Answer(*h, {});
    return Answer(*h, RenderExport(*parsed, PresentReport(*h), chartOnly != 0));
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
        return Answer(*h, CellsAsTabText(report, range));
    case 1:
        return Answer(*h, CellsAsHtmlTable(report, range));
    case 2:
        return Answer(*h, DrawingAsSvg(LayOutCells(report, range)));
    default:
        return Answer(*h, {});
    }
}

/// What every export and print names at its top: the machine, its settings
/// and how far the run is, in the session's language.
EMSCRIPTEN_KEEPALIVE const char* tm_heading(Handle* h) {
    // Asked at every redraw: from the settings and the chart alone, without
    // the figures a whole report counts.
    const Session& s = *h->session;
    return Answer(*h, RunHeading(s.Sim(), s.PipeName(),
                                 s.Sim() == SimKind::Moskar || s.Mode().forwarding, s.RunComplete(),
                                 RunCycles(s.Chart()), s.Language()));
}

/// Every text of the language named ("hu", "en") in TextId order, as a JSON
/// list of strings, so the page shows the windows' captions and spoken names
/// without a copy of its own; null for an unknown code.
EMSCRIPTEN_KEEPALIVE const char* tm_catalogue(Handle* h, const char* code) {
    const std::optional<Lang> lang = LangFromCode(code);
    if (!lang)
        return Answer(*h, "null");
    std::vector<std::string> texts;
    for (const TextEntry& entry : Catalogue)
        texts.emplace_back(Text(entry.id, *lang));
    std::string out;
    AppendList(out, texts);
    return Answer(*h, std::move(out));
}

/// The boxes shown since the last ask, oldest first, as
/// [{"caption": "HIBA", "text": "…"}, …]; asking empties the queue.
EMSCRIPTEN_KEEPALIVE const char* tm_messages(Handle* h) {
    std::string out = "[";
    bool first = true;
    for (const auto& [caption, text] : h->messages.Take()) {
        out += first ? "" : ", ";
        first = false;
        out += "{\"caption\": ";
        AppendJsonString(out, caption);
        out += ", \"text\": ";
        AppendJsonString(out, text);
        out += '}';
    }
    out += "]";
    return Answer(*h, std::move(out));
}

/// The choices "Összehasonlítás" offers on this machine, in the order its
/// list shows them: [{"kind": the name tm_compare takes, "caption"}, …].
EMSCRIPTEN_KEEPALIVE const char* tm_compare_kinds(Handle* h) {
    std::string out = "[";
    for (const CompareKind kind : CompareKinds(h->session->Sim())) {
        out += out.size() > 1 ? ", {\"kind\": " : "{\"kind\": ";
        AppendJsonString(out, CompareName(kind));
        out += ", \"caption\": ";
        AppendJsonString(out, Text(CompareChoiceCaption(kind), h->session->Language()));
        out += '}';
    }
    out += ']';
    return Answer(*h, std::move(out));
}

/// "Legjobb sorrend" as its box shows it (ViewBestOrder): {"unchanged",
/// "present", "best" (each order's numbered lines), "present_caption",
/// "best_caption", "orders_caption"}; the order is kept for tm_apply_best.
EMSCRIPTEN_KEEPALIVE const char* tm_best_view(Handle* h) {
    h->best = h->session->FindBest();
    const BestOrderView view = ViewBestOrder(*h->session, *h->best, h->session->Language());
    std::string out = "{\"unchanged\": ";
    out += Bool(view.unchanged);
    out += ", \"present\": ";
    AppendList(out, view.present);
    out += ", \"best\": ";
    AppendList(out, view.best);
    out += ", \"present_caption\": ";
    AppendJsonString(out, view.presentCaption);
    out += ", \"best_caption\": ";
    AppendJsonString(out, view.bestCaption);
    out += ", \"orders_caption\": ";
    AppendJsonString(out, view.ordersCaption);
    out += '}';
    return Answer(*h, std::move(out));
}

/// Every export kind (ExportTable), in the order a save dialog lists them:
/// [{"name" (as tm_export takes it; a drawn kind is drawn from "svg"),
/// "extension", "caption", "mime", "drawn"}, …].
EMSCRIPTEN_KEEPALIVE const char* tm_export_kinds(Handle* h) {
    std::string out = "[";
    for (const ExportFormatInfo& entry : ExportTable) {
        out += out.size() > 1 ? ", {\"name\": " : "{\"name\": ";
        AppendJsonString(out, entry.name);
        out += ", \"extension\": ";
        AppendJsonString(out, entry.extension);
        out += ", \"caption\": ";
        AppendJsonString(out, Text(entry.caption, h->session->Language()));
        out += ", \"mime\": ";
        AppendJsonString(out, entry.mime);
        out += ", \"drawn\": ";
        out += Bool(entry.making == ExportMaking::Drawn);
        out += '}';
    }
    out += ']';
    return Answer(*h, std::move(out));
}

/// Which commands have something to act on now (CommandEnabled): bit k
/// set for the command numbered k in Command's order.
EMSCRIPTEN_KEEPALIVE int tm_commands(Handle* h) {
    int enabled = 0;
    for (int k = 0; k < CommandCount; ++k)
        if (CommandEnabled(*h->session, static_cast<Command>(k)))
            enabled |= 1 << k;
    return enabled;
}

} // extern "C"
