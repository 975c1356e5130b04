/*
 * Works an exercise out on a simulator session and marks a student's answer against that run. The
 * Solution constructor loads the program and runs it to the end, and Mark then compares the answer
 * with it by kind: chart cells, figures, dependency lines and instruction order. Every comparison
 * appends items to one Marking and counts them there, and the text and JSON writers at the end
 * read that Marking. Step-by-step practice goes through the same Mark, with the answer limited to
 * the cycles predicted so far. Rows and columns are counted from 0 inside and from 1 wherever a
 * student or an exercise names them.
 */
#include "Mark.h"

#include "chart/Explain.h"
#include "chart/ExportText.h"
#include "chart/JsonWriter.h"
#include "model/TextFormat.h"
#include "session/ProgramMeaning.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace tesmarin {
namespace {

// Four fixed characters are compared, so the result does not depend on the locale, and the bytes
// of an accented letter never count as white space.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The result is a view into the caller's text, so it must be copied when it has to outlive that
// text. Text of nothing but white space gives an empty view.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Changes the letters a to z only; the bytes of accented letters pass through unchanged.
std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

/// A number as a student writes it: digits with a decimal comma or point,
/// white space around; none for anything else.
std::optional<double> ReadNumber(std::string_view text) {
    std::string number(Trimmed(text));
    // "1,25" becomes "1.25". Text with both signs, such as "1,234.5", becomes "1.234.5", which
    // strtod leaves partly unread, so it is refused below.
    std::replace(number.begin(), number.end(), ',', '.');
    // The empty text has to be caught here: strtod would read nothing and stop at the start, which
    // is also the end, and a blank answer would pass as 0.
    if (number.empty() || number.size() > 32)
        return std::nullopt;
    // strtod also accepts forms such as "1e3", "0x10", "inf" and "nan"; letting only digits, signs
    // and points through keeps them out.
    for (const char c : number)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+'))
            return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    // The whole text must have been read. "1-2" passes the character check, but strtod stops after
    // the 1; for a lone "-" it reads nothing at all.
    if (end != number.c_str() + number.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

/// A dependency line's entries as they are compared: in capitals, in one
/// order, the row's label at the start left out.
std::vector<std::string> DepsEntries(std::string_view line, int row) {
    std::vector<std::string> entries;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && IsSpace(line[at]))
            ++at;
        std::size_t end = at;
        while (end < line.size() && !IsSpace(line[end]))
            ++end;
        // The entry is empty only when the line ends in white space, since the inner loop above
        // has then run to the end.
        if (end > at)
            entries.push_back(Upper(line.substr(at, end - at)));
        at = end;
    }
    // The label is recognised by its place at the front, so this must come before the sort. For
    // row 2 a leading "i3" or "I3" is dropped; the same word later in the line stays as an entry.
    if (!entries.empty() && entries.front() == Upper(InstrLabel(row + 1)))
        entries.erase(entries.begin());
    // Sorting makes the order of writing irrelevant. Repeated entries are kept, so a line naming
    // one dependence twice differs from a line naming it once.
    std::sort(entries.begin(), entries.end());
    return entries;
}

/// A held cell's sentence from after "i3 vár: " on, to follow another sentence.
std::string_view ReasonPart(std::string_view sentence) {
    // A sentence without ": " is returned whole. The result is a view into the sentence, which
    // must stay alive while it is used.
    const std::size_t colon = sentence.find(": ");
    return colon == std::string_view::npos ? sentence : sentence.substr(colon + 2);
}

// Slots count from 0 and labels from 1, so the slots 2, 0, 1 give "i3, i1, i2".
std::string RowsText(std::span<const int> slots) {
    std::string text;
    for (const int slot : slots) {
        if (!text.empty())
            text += ", ";
        text += InstrLabel(slot + 1);
    }
    return text;
}

// Adds the item to its kind's score and to the total, so the two always agree. The verdict must be
// set before the call; an empty item counts as asked but not right.
void Count(Marking& marking, const MarkedItem& item) {
    Score& kind = marking.byKind[static_cast<std::size_t>(item.kind)];
    ++kind.asked;
    ++marking.total.asked;
    if (item.verdict == Verdict::Right) {
        ++kind.right;
        ++marking.total.right;
    }
}

void MarkCells(const Solution& solution, const Answer& answer, Lang lang, Marking& marking) {
    const Exercise& exercise = solution.Problem();
    // Step by step, the columns after the predicted one are not asked yet.
    int lastColumn = solution.Columns() - 1;
    // stepCycle counts from 1 and columns from 0: for cycle 3 the last column marked is 2. When
    // the whole chart is asked as well, there is no such limit.
    if (exercise.Asks(AskKind::Step) && !exercise.Asks(AskKind::Chart) && answer.stepCycle)
        lastColumn = std::min(lastColumn, *answer.stepCycle - 1);
    for (int row = 0; row < solution.Rows(); ++row) {
        const auto r = static_cast<std::size_t>(row);
        for (int column = 0; column <= lastColumn; ++column) {
            if (!solution.Asked(row, column))
                continue;
            const auto c = static_cast<std::size_t>(column);
            // An answer may have fewer rows or shorter rows than the run; a cell it does not reach
            // is marked as a blank one.
            const std::string_view written = r < answer.cells.size() && c < answer.cells[r].size()
                                                 ? std::string_view(answer.cells[r][c])
                                                 : std::string_view();
            MarkedItem item;
            item.kind = ItemKind::Cell;
            item.row = row;
            item.column = column;
            item.given = std::string(Trimmed(written));
            item.right = std::string(solution.Cell(row, column));
            // Both sides are compared in normal form, while item.given keeps the student's own
            // spelling. A blank answer is right where the run's cell is blank too, so the Empty
            // verdict is left for cells where something should have been written.
            const std::string given = NormalCell(written);
            if (given == NormalCell(item.right))
                item.verdict = Verdict::Right;
            else
                item.verdict = given.empty() ? Verdict::Empty : Verdict::Wrong;
            if (item.verdict != Verdict::Right)
                item.explanation = solution.Explain(row, column, lang);
            // The item must be counted before it is moved into the list, since its contents are
            // gone afterwards.
            Count(marking, item);
            marking.items.push_back(std::move(item));
        }
    }
}

void MarkFigures(const Solution& solution, const Answer& answer, Lang lang, Marking& marking) {
    for (const Figure figure : solution.Problem().AskedFigures()) {
        MarkedItem item;
        item.kind = ItemKind::Figure;
        item.figure = figure;
        // The loop does not stop at a match, so if the answer names a figure twice, the later
        // value counts.
        for (const auto& [name, value] : answer.figures)
            if (name == FigureName(figure))
                item.given = std::string(Trimmed(value));
        item.right = solution.FigureValue(figure, lang);
        // The right value as a number again: two decimals for the CPI.
        const std::optional<double> right = ReadNumber(item.right);
        const std::optional<double> given = ReadNumber(item.given);
        bool same = false;
        // If the right value does not read as a number, the same text or a lone "-" is accepted.
        // The CPI is compared in whole hundredths: for a right value of 1.50, both 1.5 and 1.504
        // give 150 and are right, while 1.506 gives 151 and is wrong. Other figures must be equal
        // as numbers, so "7" and "7,0" are the same.
        if (!right)
            same = item.given == item.right || item.given == "-";
        else if (given && figure == Figure::Cpi)
            same = std::lround(*given * 100) == std::lround(*right * 100);
        else if (given)
            same = *given == *right;
        // Text that cannot be read as a number, where one is expected, is wrong rather than empty.
        if (same)
            item.verdict = Verdict::Right;
        else
            item.verdict = item.given.empty() ? Verdict::Empty : Verdict::Wrong;
        Count(marking, item);
        marking.items.push_back(std::move(item));
    }
}

void MarkDeps(const Solution& solution, const Answer& answer, Marking& marking) {
    const std::vector<std::string>& lines = solution.DepsLines();
    // There is one item for each row, also for a row without dependences, where leaving the line
    // blank is the right answer.
    for (int row = 0; row < solution.Rows() && row < static_cast<int>(lines.size()); ++row) {
        const auto r = static_cast<std::size_t>(row);
        MarkedItem item;
        item.kind = ItemKind::Deps;
        item.row = row;
        item.given = r < answer.deps.size() ? std::string(Trimmed(answer.deps[r])) : std::string();
        item.right = std::string(Trimmed(lines[r]));
        const std::vector<std::string> given = DepsEntries(item.given, row);
        // Emptiness is judged by the entries, not the raw text: a line holding only its own row's
        // label has no entries and is marked empty if some were expected.
        if (given == DepsEntries(item.right, row))
            item.verdict = Verdict::Right;
        else
            item.verdict = given.empty() ? Verdict::Empty : Verdict::Wrong;
        Count(marking, item);
        marking.items.push_back(std::move(item));
    }
}

// Gives a single item for the whole order. The checks go from the form of the order to its meaning
// and then its speed, and the first one that fails supplies the explanation.
void MarkOrder(const Solution& solution, const Answer& answer, Lang lang, Marking& marking) {
    const Session& session = solution.Run();
    const BestOrder& best = solution.Best();
    MarkedItem item;
    item.kind = ItemKind::Order;
    item.right = RowsText(best.order);
    // The answer names rows from 1, and the session's orders count slots from 0: the answer 3, 1,
    // 2 becomes 2, 0, 1.
    SlotOrder order;
    if (answer.order)
        for (const int row : *answer.order)
            order.push_back(row - 1);
    // The given text is built before the order is checked, so an invalid answer can be shown too.
    // A number that cannot be a row is written as a plain number, without a label.
    for (const int row : answer.order.value_or(std::vector<int>{})) {
        if (!item.given.empty())
            item.given += ", ";
        item.given += row >= 1 && row <= MaxInstructions ? InstrLabel(row) : std::to_string(row);
    }
    // With no instructions there is nothing to order, so giving no order is then right.
    if (!answer.order || answer.order->empty()) {
        item.verdict = session.Store().instrCount == 0 ? Verdict::Right : Verdict::Empty;
    } else if (!IsSlotOrder(session.Store(), order)) {
        item.verdict = Verdict::Wrong;
        item.explanation = std::string(Text(TextId::MarkOrderInvalid, lang));
    } else {
        // The order is really run, in the session's current mode, so its cycle count can be
        // compared with that of the best order.
        OrderVerdict verdict;
        verdict.reversed = ReversedDependences(session.Store(), order);
        verdict.cyclesBefore = best.cyclesBefore;
        const OrderRun run = session.RunOrder(order, session.Mode(), false);
        if (run.complete)
            verdict.cyclesAfter = run.cycles;
        // Meaning comes before speed: an order that reverses a dependence is wrong even if it
        // takes as few cycles as the best one.
        if (!verdict.MeaningKept()) {
            item.verdict = Verdict::Wrong;
            item.explanation = VerdictText(session.Sim(), verdict, lang);
        } else if (verdict.cyclesAfter != best.cyclesAfter) {
            item.verdict = Verdict::Wrong;
            item.explanation = FormatText(
                Text(TextId::MarkOrderSlower, lang),
                {FigureText(verdict.cyclesAfter, lang), FigureText(best.cyclesAfter, lang)});
        } else {
            // The order need not be the one in best.order; any order that keeps the meaning and
            // takes the same number of cycles is right.
            item.verdict = Verdict::Right;
        }
    }
    Count(marking, item);
    marking.items.push_back(std::move(item));
}

std::string_view VerdictWord(Verdict verdict) {
    switch (verdict) {
    case Verdict::Right:
        return "right";
    case Verdict::Wrong:
        return "wrong";
    case Verdict::Empty:
        return "empty";
    }
    // Reached only by a value that is none of the enumerators.
    return {};
}

void WriteScore(JsonWriter& json, const Score& score) {
    json.BeginObject()
        .Key("right")
        .Number(score.right)
        .Key("asked")
        .Number(score.asked)
        .EndObject();
}

} // namespace

// Marks the prediction for the current cycle and then moves on by one cycle. Gives nothing once
// the practice is finished.
std::optional<StepProgress::Stepping> StepProgress::Step(const Answer& answer, Lang lang) {
    if (Finished())
        return std::nullopt;
    Answer predicted = answer;
    predicted.stepCycle = Cycle();
    // This marks the whole answer up to the current cycle, so the total also covers the columns of
    // earlier steps. The loop below picks out the score of the newest column alone.
    Stepping stepping{Mark(*m_solution, predicted, lang), {}};
    Score column;
    for (const MarkedItem& item : stepping.marking.items)
        if (item.kind == ItemKind::Cell && item.column == m_stepped) {
            ++column.asked;
            column.right += item.verdict == Verdict::Right ? 1 : 0;
        }
    // The step is counted only after the loop, which compares columns with the old value.
    // Afterwards m_stepped is also the number of the cycle just marked: column 2 was marked, and
    // the message says 3.
    ++m_stepped;
    // Asked again because the increment may have ended the practice. The last message gives the
    // total score; the others give the column's score and the prompt for the next cycle.
    if (Finished())
        stepping.message = FormatText(Text(TextId::PracticeStepEnd, lang),
                                      {ScoreText(stepping.marking.total, lang)});
    else
        stepping.message = FormatText(Text(TextId::PracticeStepMarked, lang),
                                      {std::to_string(m_stepped), std::to_string(column.right),
                                       std::to_string(column.asked)}) +
                           " " + Prompt(lang);
    return stepping;
}

std::string StepProgress::Prompt(Lang lang) const {
    if (Finished())
        return {};
    return FormatText(Text(TextId::PracticeStepNext, lang), {std::to_string(Cycle())});
}

// Lists the instructions' own numbers in their present order. A list taken before instructions are
// moved is what MovedOrder needs as its first argument.
std::vector<int> InstructionNumbers(const ProgramStore& store) {
    std::vector<int> numbers;
    numbers.reserve(store.instrCount);
    for (int k = 0; k < store.instrCount; ++k)
        numbers.push_back(store.slots[static_cast<std::size_t>(k)].number);
    return numbers;
}

// Gives, for each instruction as it stands now, its former place counted from 1. With the numbers
// 10, 20, 30 before and 30, 10, 20 now, the result is 3, 1, 2. An instruction that was not there
// before gets 0, which is no valid place.
std::vector<int> MovedOrder(std::span<const int> before, const ProgramStore& now) {
    std::vector<int> order;
    order.reserve(now.instrCount);
    for (const int number : InstructionNumbers(now)) {
        const auto at = std::find(before.begin(), before.end(), number);
        order.push_back(at == before.end() ? 0 : static_cast<int>(at - before.begin()) + 1);
    }
    return order;
}

// The form in which cells are compared: " if " and "IF" are the same.
std::string NormalCell(std::string_view text) {
    return Upper(Trimmed(text));
}

// Does all the work except the search for the best order, which waits for Best. Throws
// std::invalid_argument if the maker gives no session or one for another machine.
Solution::Solution(Exercise exercise, const SessionMaker& make)
    : m_exercise(std::move(exercise)), m_session(make(m_sink)) {
    if (m_session == nullptr || m_session->Sim() != m_exercise.sim)
        throw std::invalid_argument("an exercise is worked out on its own machine");
    // The modes are set before the program is loaded and run, so that the whole run uses the
    // exercise's settings.
    if (m_session->HasModes()) {
        m_session->SetSplitFetch(m_exercise.mode.splitFetch);
        m_session->SetForwarding(m_exercise.mode.forwarding);
    }
    m_load = m_session->Load(m_exercise.program);
    m_session->DetermineDependencies();
    m_session->RunToEnd();
    // The width is read from the finished run's chart, so this must come after RunToEnd.
    m_columns = RunCycles(m_session->Chart());
    // The statistics are filled only when figures are asked, so FigureValue has real values only
    // for such an exercise.
    if (m_exercise.Asks(AskKind::Figures))
        m_stats = m_session->Stats();
}

Solution::~Solution() = default;

// Collects the stage names that occur in this run, in the order of CellNames. The two hold marks
// always close the list, whether or not the run has a held cell.
std::vector<std::string_view> Solution::CellWords() const {
    std::vector<bool> seen(CellNames.size(), false);
    for (int r = 0; r < Rows(); ++r)
        for (int c = 0; c < Columns(); ++c)
            for (std::size_t k = 0; k < CellNames.size(); ++k)
                if (CellNames[k] == Cell(r, c))
                    seen[k] = true;
    std::vector<std::string_view> words;
    for (std::size_t k = static_cast<std::size_t>(CellCode::Fetch); k < CellNames.size(); ++k) {
        const auto code = static_cast<CellCode>(k);
        if (code != CellCode::Finished && code != CellCode::Stalled && code != CellCode::Frozen &&
            seen[k])
            words.push_back(CellNames[k]);
    }
    words.push_back(CellNames[static_cast<std::size_t>(CellCode::Stalled)]);
    words.push_back(CellNames[static_cast<std::size_t>(CellCode::Frozen)]);
    return words;
}

int Solution::Rows() const {
    return m_session->Store().instrCount;
}

std::string_view Solution::Cell(int row, int column) const {
    return ShownCell(m_session->Chart(), row, column);
}

// An empty list in the exercise means every row or every cycle. A list that is not empty must be
// in ascending order, because it is searched by halving. With rows 1 and 3, row index 2 is asked
// and index 1 is not.
bool Solution::Asked(int row, int column) const {
    if (!m_exercise.Asks(AskKind::Chart) && !m_exercise.Asks(AskKind::Step))
        return false;
    const auto named = [](const std::vector<int>& list, int number) {
        return list.empty() || std::binary_search(list.begin(), list.end(), number);
    };
    return named(m_exercise.rows, row + 1) && named(m_exercise.cycles, column + 1);
}

std::string Solution::Explain(int row, int column, Lang lang) const {
    const ChartData& chart = m_session->Chart();
    const SimKind sim = m_exercise.sim;
    const std::string label = InstrLabel(row + 1);
    const CellCode code = chart.Code(row, column);
    // A held cell has its own explanation; below this point the cell is either a stage or blank.
    if (IsHoldMark(code))
        return tesmarin::ExplainCell(sim, chart, &chart, row, column, lang);
    const bool stage =
        code != CellCode::Empty && code != CellCode::Finished && code != CellCode::NotStarted;
    // A blank cell is explained by what follows it in the row: if a later cell has any code but
    // Empty or NotStarted, the instruction has not begun yet, otherwise it is done.
    if (!stage) {
        // Before the row's first stage, or after its end.
        for (int c = column + 1; c < chart.RowLength(row); ++c) {
            const CellCode later = chart.Code(row, c);
            if (later != CellCode::Empty && later != CellCode::NotStarted)
                return FormatText(Text(TextId::MarkCellNotYet, lang), {label});
        }
        return FormatText(Text(TextId::MarkCellDone, lang), {label});
    }
    const std::string_view name = CellName(code);
    // The sentence for a stage depends on the cell to its left: after a hold it gives the reason
    // for the hold, after a blank the instruction has just been fetched, and otherwise it moved
    // on. Column 0 has no left neighbour and counts as following a blank.
    const CellCode before = column > 0 ? chart.Code(row, column - 1) : CellCode::Empty;
    if (IsHoldMark(before)) {
        const std::string reason = CellHoldText(sim, chart, &chart, row, column - 1, lang);
        // The hold's sentence begins with the instruction's label, which this sentence already
        // names, so only the part after the colon is used.
        return FormatText(Text(TextId::MarkCellAfterHold, lang), {label, name, ReasonPart(reason)});
    }
    if (before == CellCode::Empty || before == CellCode::NotStarted)
        return FormatText(Text(TextId::MarkCellFetched, lang), {label, name});
    return FormatText(Text(TextId::MarkCellMoved, lang), {label, name});
}

std::string Solution::FigureValue(Figure figure, Lang lang) const {
    switch (figure) {
    case Figure::Cycles:
        return std::to_string(m_stats.cycles);
    case Figure::Cpi:
        return CpiText(m_stats.cpi, lang);
    case Figure::Raw:
        return std::to_string(m_stats.raw);
    case Figure::War:
        return std::to_string(m_stats.war);
    case Figure::Waw:
        return std::to_string(m_stats.waw);
    case Figure::Occupied:
        return std::to_string(m_stats.occupied);
    case Figure::Forwardings:
        return std::to_string(m_stats.forwardings);
    }
    return {};
}

// The search runs at the first call and its result is kept, so an exercise that does not ask for
// an order never pays for it. The reference points into the Solution and is valid only as long as
// that lives.
const BestOrder& Solution::Best() const {
    if (!m_best)
        m_best = m_session->FindBest();
    return *m_best;
}

// Items come in a fixed order: cells, figures, dependency lines, then the order. A kind that is
// not asked adds no items and leaves its score at zero. Chart and step share one pass over the
// cells, so asking both does not count a cell twice.
Marking Mark(const Solution& solution, const Answer& answer, Lang lang) {
    Marking marking;
    const Exercise& exercise = solution.Problem();
    if (exercise.Asks(AskKind::Chart) || exercise.Asks(AskKind::Step))
        MarkCells(solution, answer, lang, marking);
    if (exercise.Asks(AskKind::Figures))
        MarkFigures(solution, answer, lang, marking);
    if (exercise.Asks(AskKind::Deps))
        MarkDeps(solution, answer, marking);
    if (exercise.Asks(AskKind::Order))
        MarkOrder(solution, answer, lang, marking);
    return marking;
}

std::string ScoreText(const Score& score, Lang lang) {
    // Nothing asked counts as 100 percent, which also avoids a division by zero. The division
    // drops the fraction: 2 of 3 gives 66.
    const int percent = score.asked == 0 ? 100 : score.right * 100 / score.asked;
    return FormatText(
        Text(TextId::MarkScore, lang),
        {std::to_string(score.right), std::to_string(score.asked), std::to_string(percent)});
}

std::string MarkedItemLine(const MarkedItem& item, Lang lang) {
    std::string line;
    switch (item.kind) {
    case ItemKind::Cell:
        line = InstrLabel(item.row + 1) + "  " + std::to_string(item.column + 1);
        break;
    case ItemKind::Figure:
        line = std::string(Text(FigureLabel(item.figure), lang));
        break;
    case ItemKind::Deps:
        line =
            std::string(HeadingText(TextId::RunDepsHeading, lang)) + " " + InstrLabel(item.row + 1);
        break;
    case ItemKind::Order:
        line = std::string(Text(TextId::MarkOrderLabel, lang));
        break;
    }
    // A blank right value would leave a gap in the sentence, so a word for it is shown instead.
    const std::string right = item.right.empty() || item.right == " "
                                  ? std::string(Text(TextId::MarkEmpty, lang))
                                  : item.right;
    line += "  ";
    switch (item.verdict) {
    case Verdict::Right:
        line += Text(TextId::MarkRight, lang);
        break;
    case Verdict::Wrong:
        line += FormatText(Text(TextId::MarkLineWrong, lang), {item.given, right});
        break;
    case Verdict::Empty:
        line += FormatText(Text(TextId::MarkLineEmpty, lang), {right});
        break;
    }
    if (!item.explanation.empty())
        line += "  " + item.explanation;
    return line;
}

std::string MarkingJson(const Marking& marking, Lang lang) {
    std::string out;
    JsonWriter json(out);
    using Layout = JsonWriter::Layout;
    json.BeginObject(Layout::Lines);
    json.Key("score");
    WriteScore(json, marking.total);
    json.Key("text").String(ScoreText(marking.total, lang));
    // Indexed by the value of ItemKind, so the names must stay in the order of its enumerators,
    // and a new kind needs a name here.
    static constexpr const char* KindNames[] = {"cells", "figures", "deps", "order"};
    json.Key("kinds").BeginObject(Layout::Lines);
    for (int k = 0; k < ItemKindCount; ++k) {
        json.Key(KindNames[k]);
        WriteScore(json, marking.byKind[static_cast<std::size_t>(k)]);
    }
    json.EndObject();
    json.Key("items").BeginArray(Layout::Lines);
    for (const MarkedItem& item : marking.items) {
        json.BeginObject();
        json.Key("kind").String(KindNames[static_cast<int>(item.kind)]);
        // Only cells and dependency lines belong to a row, and only cells to a cycle. The keys
        // that do not apply are written as null, so every item has the same set of keys.
        const bool rowed = item.kind == ItemKind::Cell || item.kind == ItemKind::Deps;
        json.Key("row").NumberOrNull(rowed ? std::optional<int>(item.row + 1) : std::nullopt);
        json.Key("cycle").NumberOrNull(
            item.kind == ItemKind::Cell ? std::optional<int>(item.column + 1) : std::nullopt);
        if (item.kind == ItemKind::Figure)
            json.Key("figure").String(FigureName(item.figure));
        else
            json.Key("figure").Null();
        json.Key("verdict").String(VerdictWord(item.verdict));
        json.Key("given").String(item.given);
        // A blank cell of the chart is a single space; it is written as an empty string, as a
        // blank answer is.
        json.Key("right").String(item.right == " " ? "" : item.right);
        if (item.explanation.empty())
            json.Key("explanation").Null();
        else
            json.Key("explanation").String(item.explanation);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    out += '\n';
    return out;
}

} // namespace tesmarin
