// Marking a student's answer to an exercise: every asked cell, figure,
// dependency line and the order is right, wrong or empty, with the right
// value beside it and, for a cell, the sentence that says why the chart
// shows what it shows. The windows, the page and the tool mark with these
// calls alone.
#pragma once

#include "Exercise.h"
#include "model/MessageSink.h"
#include "model/ProgramStore.h"
#include "model/Texts.h"
#include "session/BestOrder.h"
#include "session/Session.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tesmarin {

/// What a student wrote. Everything is optional: what is missing is empty.
struct Answer {
    /// cells[r][c]: the cell of row r (i<r+1>) in clock cycle c+1, as written
    /// ("EX", "a*", "" …). Missing rows and cells are empty; cells past the
    /// complete run's cycles are not read.
    std::vector<std::vector<std::string>> cells;
    /// A figure's name (FigureName: "cycles", "cpi", …) and its value as
    /// written ("12", "3,25", "3.25").
    std::vector<std::pair<std::string, std::string>> figures;
    /// deps[k]: the dependency line of row k+1 ("i3  RAW(i2)  WAR(i2)"); the
    /// row's label at its start may be left out.
    std::vector<std::string> deps;
    /// The program's instructions in the new order, by their rows today
    /// (1-based, as the best order's "moved" lists them).
    std::optional<std::vector<int>> order;
    /// step: the clock cycle the student has predicted up to; the asked
    /// cells of the columns up to it are marked, those after it are not yet
    /// asked. None marks every asked cell, as a chart exercise does.
    std::optional<int> stepCycle;
};

/// How an asked item was answered.
enum class Verdict : std::uint8_t { Right, Wrong, Empty };

/// The kinds of item, for the score of each.
enum class ItemKind : std::uint8_t { Cell, Figure, Deps, Order };
inline constexpr int ItemKindCount = 4;

struct MarkedItem {
    ItemKind kind = ItemKind::Cell;
    int row = -1;                   ///< Cell, Deps: the 0-based row
    int column = -1;                ///< Cell: the 0-based column (clock cycle column+1)
    Figure figure = Figure::Cycles; ///< Figure: which
    Verdict verdict = Verdict::Empty;
    std::string given; ///< the answer, trimmed, as written
    std::string
        right; ///< the right value as shown ("A*", "3,25", "i2, i1, i3"; "" for an empty cell)
    /// A wrong or empty cell: why the chart shows the right value there; a
    /// wrong order: what is wrong with it. Empty otherwise.
    std::string explanation;
};

struct Score {
    int right = 0;
    int asked = 0;

    bool operator==(const Score&) const = default;
};

struct Marking {
    /// Every asked item: the cells by row then cycle, the figures in the
    /// exercise's order, the dependency lines by row, then the order.
    std::vector<MarkedItem> items;
    Score total;
    std::array<Score, ItemKindCount> byKind{};

    bool AllRight() const { return total.right == total.asked; }
};

/// The exercise worked out: its program loaded into its machine, run to the
/// end, and what each asked kind needs from that run. Made once, it marks
/// any number of answers.
class Solution {
public:
    /// Makes an empty session of the exercise's machine that reports to the
    /// given sink: machines/ MakeSession where both machines are at hand, a
    /// window's own machine in the windows.
    using SessionMaker = std::function<std::unique_ptr<Session>(MessageSink&)>;

    /// Works the exercise out in a session `make` gives, which must be of
    /// the exercise's machine (std::invalid_argument otherwise).
    Solution(Exercise exercise, const SessionMaker& make);
    ~Solution();
    Solution(const Solution&) = delete;
    Solution& operator=(const Solution&) = delete;

    const Exercise& Problem() const { return m_exercise; }
    /// The session that ran the program (loaded, analysed, run to its end).
    const Session& Run() const { return *m_session; }
    /// The lines the program file's load rejected.
    const LoadReport& Load() const { return m_load; }

    /// The grid a student fills: the stored instructions, and the complete
    /// run's cycles (the finished marks' last column is not asked).
    int Rows() const;
    int Columns() const { return m_columns; }
    /// The right cell as the chart shows it: a stage name, "A*", "F*", or ""
    /// for a cell never written and for the finished mark.
    std::string_view Cell(int row, int column) const;
    /// Whether the exercise asks this cell (chart or step, and its row and
    /// cycle are among those asked).
    bool Asked(int row, int column) const;
    /// Why the chart shows what it shows in this cell: a held cell's reason
    /// with the cycle its hold ends in; a stage cell's entry, moving on or end
    /// of a hold; an empty cell before the fetch or after the end.
    std::string Explain(int row, int column, Lang lang = Lang::Hu) const;

    /// A figure of the complete run as the statistics show it ("12", "3,25",
    /// "–" when not known).
    std::string FigureValue(Figure figure, Lang lang = Lang::Hu) const;
    /// The dependency memo's lines of the program as it stands.
    const std::vector<std::string>& DepsLines() const { return m_session->Editor().depsLines; }
    /// The best order ("Legjobb sorrend"); worked out when first asked for.
    const BestOrder& Best() const;
    /// The words a chart cell of this run takes, for a completion list: every
    /// stage name the complete run writes, in the order of the machine's
    /// stages, then "A*" and "F*".
    std::vector<std::string_view> CellWords() const;

private:
    class SilentSink : public MessageSink {
    public:
        void ShowMessage(std::string_view, std::string_view) override {}
    };

    Exercise m_exercise;
    SilentSink m_sink;
    std::unique_ptr<Session> m_session;
    LoadReport m_load;
    RunStats m_stats;
    int m_columns = 0;
    mutable std::optional<BestOrder> m_best;
};

/// Marks an answer: pure, the same answer always gets the same marking. A
/// cell is compared trimmed and case-blind ("a*" is "A*"); empty and the
/// finished mark are the same answer. Figures are compared as numbers (CPI
/// to two decimals, with either decimal mark); a dependency line by its
/// entries, in any order; an order is right when it keeps the program's
/// meaning and reaches the best order's cycles.
Marking Mark(const Solution& solution, const Answer& answer, Lang lang = Lang::Hu);

/// Practice step by step: the student predicts the next column of the chart,
/// then "Lépés" marks it and the machine's own column takes its place. The
/// windows and the page keep one of these beside the answer being typed.
class StepProgress {
public:
    explicit StepProgress(const Solution& solution) : m_solution(&solution) {}

    /// The clock cycle being predicted, 1-based; Columns() + 1 once every
    /// column has been stepped.
    int Cycle() const { return m_stepped + 1; }
    bool Finished() const { return m_stepped >= m_solution->Columns(); }
    /// Whether the column has been stepped: it shows the machine's cells.
    bool Stepped(int column) const { return column >= 0 && column < m_stepped; }
    /// Whether the student types into this cell now: it is asked and in the
    /// column being predicted.
    bool Open(int row, int column) const {
        return column == m_stepped && !Finished() && m_solution->Asked(row, column);
    }

    struct Stepping {
        /// The answer marked up to the column just stepped, the earlier
        /// columns' predictions included.
        Marking marking;
        /// What the status line says: that column's cells right of asked,
        /// or, after the last column, the end of the run with the score.
        std::string message;
    };
    /// "Lépés": marks the prediction and moves on to the next column. The
    /// answer's cells of the earlier columns are the predictions made for
    /// them. Does nothing once finished.
    std::optional<Stepping> Step(const Answer& answer, Lang lang = Lang::Hu);
    /// What the status line says before a prediction: which cycle is next.
    std::string Prompt(Lang lang = Lang::Hu) const;

private:
    const Solution* m_solution;
    int m_stepped = 0;
};

/// "Pontszám: 17 / 20 (85 %)": right of asked, and the whole percent below it.
std::string ScoreText(const Score& score, Lang lang = Lang::Hu);

/// The numbers a program's stored instructions carry, in the store's order.
/// A move keeps an instruction's number, so these taken when practice begins
/// tell where each row went.
std::vector<int> InstructionNumbers(const ProgramStore& store);

/// The order the student reached by moves, as an Answer's `order`: the rows
/// (1-based) of the program as it was (`before`, its instructions' numbers
/// in order) in the order `now` holds them. An instruction that was not
/// there before gives 0 and a removed one is missing, so that such an order
/// is marked as no order at all.
std::vector<int> MovedOrder(std::span<const int> before, const ProgramStore& now);

/// One item as the tool lists a wrong or empty one: what it is, the verdict
/// with what was given, the right value, the explanation, two spaces apart
/// ("i2  4  hibás (EX), helyesen: A*  i2 vár: …").
std::string MarkedItemLine(const MarkedItem& item, Lang lang = Lang::Hu);

/// A cell's answer as it is compared: trimmed, letters in capitals, the
/// finished mark " " as empty.
std::string NormalCell(std::string_view text);

/// The marking as one JSON document, as `tesmarin exercise check --format
/// json` writes it and the page reads it: {"score": {"right", "asked"},
/// "text": ScoreText, "kinds": {"cells", "figures", "deps", "order"} (each a
/// score), "items": [{"kind", "row", "cycle" (1-based, null where none),
/// "figure", "verdict" ("right", "wrong", "empty"), "given", "right",
/// "explanation" (null when none)}, …]}, ending in a line break.
std::string MarkingJson(const Marking& marking, Lang lang = Lang::Hu);

struct AnswerRead {
    std::optional<Answer> answer; ///< none when the file cannot be used
    ExerciseError error{};        ///< why (AnswerBadJson, AnswerWrongType), when there is none
};

/// Reads an answer file. JSON when it starts with "{" (after white space
/// and a byte-order mark): {"cells": [["IF", "ID", …], …], "figures":
/// {"cycles": 12, "cpi": "3,25"}, "deps": ["i1", "i2 RAW(i1)"], "order":
/// [2, 1, 3], "step": 4}, every member optional, a cell null or a string, a
/// figure a number or a string. Otherwise CSV in the layout of
/// `tesmarin run --format csv --chart-only`: the records whose first field is
/// a row's label (i1 … i8) give its cells; a header record naming the clock
/// cycles ("1", "2", …) says where the cycles begin, and without one an
/// instruction text column (a second field holding "<-") is skipped.
AnswerRead ReadAnswer(std::string_view bytes);

} // namespace tesmarin
