/*
 * Answers the views' questions about the clock row, the chart and the instruction numbers, either
 * from the run's chart data or, once a practice is set, from that. The chart data sends no
 * signals, so Refresh compares it with the copy in m_shown and reports the differences. During a
 * practice Refresh returns at once and PracticeChanged does the reporting. SetPractice resets the
 * model and renews the copy, so that the next Refresh starts from what the views have just read.
 */
#include "ChartModel.h"

#include "Practice.h"
#include "model/TextFormat.h"
#include "widgets/UiText.h"

#include <QBrush>
#include <QStringList>
#include <algorithm>

namespace tesmarin::ui {
namespace {

// Shared by the clock row, the number column and the chart of a run. Other roles get an invalid
// value, which the delegate takes as no tint, no mark and black ink.
QVariant CellRole(const QString& text, int role) {
    switch (role) {
    case Qt::DisplayRole:
        return text;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    default:
        return {};
    }
}

} // namespace

GrowingColumnsModel::GrowingColumnsModel(int columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(columns) {}

int GrowingColumnsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns;
}

// Both ranges are inclusive and named before the count changes: going from 14 to 16 columns
// inserts 14 to 15, going back removes 14 to 15. An equal count sends nothing.
void GrowingColumnsModel::SetColumnCount(int columns) {
    if (columns > m_columns) {
        beginInsertColumns({}, m_columns, columns - 1);
        m_columns = columns;
        endInsertColumns();
    } else if (columns < m_columns) {
        beginRemoveColumns({}, columns, m_columns - 1);
        m_columns = columns;
        endRemoveColumns();
    }
}

ClockModel::ClockModel(int columns, QObject* parent) : GrowingColumnsModel(columns, parent) {}

int ClockModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

QVariant ClockModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    return CellRole(QString::number(index.column() + 1), role);
}

// The chart data is kept by reference and must outlive the model. `columns` is both the first
// width and the floor for later ones.
ChartModel::ChartModel(const ChartData& chart, int columns, QObject* parent)
    : GrowingColumnsModel(columns, parent), m_chart(chart), m_leastColumns(columns) {}

int ChartModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : MaxInstructions;
}

QVariant ChartModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (m_practice)
        return PracticeData(index, role);
    if (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole) {
        // The hold kind is looked up first, so the reason source is asked only about held cells.
        if (!m_reasons || m_chart.Why(index.row(), index.column()).kind == HoldKind::None)
            return {};
        return m_reasons(index.row(), index.column());
    }
    // The view need not end in a null character, so its length is passed along; the QString then
    // holds a copy of its own.
    const std::string_view cell = m_chart.Cell(index.row(), index.column());
    return CellRole(QString::fromLatin1(cell.data(), static_cast<qsizetype>(cell.size())), role);
}

// Needs a practice to be set; data() checks that before calling.
QVariant ChartModel::PracticeData(const QModelIndex& index, int role) const {
    const int row = index.row();
    const int column = index.column();
    const Lang lang = m_practice->Language();
    const MarkedItem* mark = m_practice->CellMark(row, column);
    // What a marked cell says, to the eye in its tool tip and to a screen
    // reader after its text: "helyes", or the right value and why.
    const auto verdict = [mark, lang] {
        // Reads `mark` without a test, so it may be called only where a mark is known to exist.
        if (mark->verdict == Verdict::Right)
            return UiText(TextId::MarkRight, lang);
        // If the right answer is an empty cell, a word stands in for it, so that the sentence has
        // no gap.
        const std::string right =
            mark->right.empty() ? std::string(Text(TextId::MarkEmpty, lang)) : mark->right;
        const TextId pattern =
            mark->verdict == Verdict::Wrong ? TextId::MarkSpokenWrong : TextId::MarkSpokenEmpty;
        return UiString(FormatText(Text(pattern, lang), {right, mark->explanation}));
    };
    switch (role) {
    case Qt::DisplayRole:
        return UiString(m_practice->Shown(row, column));
    // The editor starts from the given answer, which is asked for separately from the text on
    // display.
    case Qt::EditRole:
        return UiString(m_practice->Given(row, column));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::ForegroundRole:
        // A hint is written in grey; the student's own answers, and step by
        // step the columns the machine has stepped, in black.
        return QBrush(m_practice->Editable(row, column) || m_practice->Stepped(column)
                          ? QColor(Qt::black)
                          : QColor(Qt::gray));
    case Qt::BackgroundRole:
        if (!mark)
            return {};
        return QBrush(mark->verdict == Verdict::Right ? QColor(200, 240, 200)
                                                      : QColor(255, 205, 205));
    case MarkGlyphRole:
        if (!mark)
            return {};
        return mark->verdict == Verdict::Right ? QStringLiteral("✓") : QStringLiteral("✗");
    case StageNamesRole: {
        QStringList names;
        for (const std::string& name : m_practice->StageNames())
            names.append(UiString(name));
        return names;
    }
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        // A mark comes before a hint. Without one, an asked cell gives no text, which would tell
        // its answer. The grid can be larger than the practice, so Explain is asked only for rows
        // and columns inside it.
        if (mark)
            return verdict();
        // A hint tells why it shows what it shows.
        if (!m_practice->Asked(row, column) && row < m_practice->Rows() &&
            column < m_practice->Columns() && !m_practice->Shown(row, column).empty())
            return UiString(m_practice->Key().Explain(row, column, lang));
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags ChartModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = GrowingColumnsModel::flags(index);
    if (m_practice && m_practice->Editable(index.row(), index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

// Answers are stored trimmed and as UTF-8: " IF " becomes "IF", and blanks alone become an empty
// answer. Only this cell is reported, so changes elsewhere need PracticeChanged.
bool ChartModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!m_practice || role != Qt::EditRole || !m_practice->Editable(index.row(), index.column()))
        return false;
    m_practice->SetGiven(index.row(), index.column(), value.toString().trimmed().toStdString());
    Q_EMIT dataChanged(index, index);
    return true;
}

// The practice is not owned: it must stay alive until another one or null is set here.
void ChartModel::SetPractice(Practice* practice) {
    beginResetModel();
    m_practice = practice;
    // Inside a reset no column signals may be sent, hence not SetColumnCount. With a floor of 10,
    // a practice of 14 columns gives 14 and one of 6 gives 10.
    ResetColumnCount(
        std::max(m_leastColumns, practice ? practice->Columns() : m_chart.ColumnCount()));
    // The run may have moved on during a practice; the reset makes the views read it anew, so the
    // copy has to match it.
    TakeShown();
    endResetModel();
}

// Reports the whole grid but leaves the column count alone; a practice of another width has to go
// through SetPractice.
void ChartModel::PracticeChanged() {
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void ChartModel::TakeShown() {
    for (int r = 0; r < MaxInstructions; ++r) {
        auto& shown = m_shown[static_cast<std::size_t>(r)];
        shown.resize(static_cast<std::size_t>(m_chart.RowLength(r)));
        for (std::size_t c = 0; c < shown.size(); ++c)
            shown[c] = m_chart.Code(r, static_cast<int>(c));
    }
}

void ChartModel::Refresh() {
    // The run goes on behind a practice; the chart shows it again after.
    if (m_practice)
        return;
    // The width is settled first, because the indexes reported below must lie inside the model.
    SetColumnCount(std::max(m_leastColumns, m_chart.ColumnCount()));
    // The changed area starts inside out, so the first difference sets all four edges and a bottom
    // still at -1 means no change.
    int top = MaxInstructions;
    int bottom = -1;
    int left = columnCount();
    int right = -1;
    for (int r = 0; r < MaxInstructions; ++r) {
        auto& shown = m_shown[static_cast<std::size_t>(r)];
        const auto length = static_cast<std::size_t>(m_chart.RowLength(r));
        // Covers the longer of the old and new row: if a row shrinks from 5 cells to 3, cells 3
        // and 4 are still compared and their erasure is noticed.
        const std::size_t span = std::max(length, shown.size());
        shown.resize(span);
        for (std::size_t c = 0; c < span; ++c) {
            const CellCode now = m_chart.Code(r, static_cast<int>(c));
            if (now == shown[c])
                continue;
            top = std::min(top, r);
            bottom = std::max(bottom, r);
            left = std::min(left, static_cast<int>(c));
            right = std::max(right, static_cast<int>(c));
            shown[c] = now;
        }
        shown.resize(length);
    }
    // Columns removed by a clear need no signal of their own.
    right = std::min(right, columnCount() - 1);
    // One rectangle covers all changes: cells (0, 3) and (2, 5) report rows 0 to 2, columns 3 to
    // 5. If 20 columns shrink to 12, `right` is cut to 11, and changes from column 12 on send
    // nothing.
    if (bottom >= 0 && left <= right)
        Q_EMIT dataChanged(index(top, left), index(bottom, right), {Qt::DisplayRole});
}

NumberModel::NumberModel(const ChartData& chart, QObject* parent)
    : QAbstractTableModel(parent), m_chart(chart) {}

int NumberModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : MaxInstructions;
}

int NumberModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

QVariant NumberModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    // Rows past the exercise's program stay blank; row 0 reads "i1".
    if (m_practice)
        return CellRole(index.row() < m_practice->Rows()
                            ? QStringLiteral("i%1").arg(index.row() + 1)
                            : QString(),
                        role);
    return CellRole(QString::fromLatin1(m_chart.Number(index.row())), role);
}

void NumberModel::SetPractice(const Practice* practice) {
    beginResetModel();
    m_practice = practice;
    // The copy follows the run's numbers even when a practice begins, so it holds what the run
    // had, not the practice's labels.
    for (int r = 0; r < MaxInstructions; ++r)
        m_shown[static_cast<std::size_t>(r)] = m_chart.Number(r);
    endResetModel();
}

void NumberModel::Refresh() {
    if (m_practice)
        return;
    for (int r = 0; r < MaxInstructions; ++r) {
        const auto slot = static_cast<std::size_t>(r);
        std::string number = m_chart.Number(r);
        if (number == m_shown[slot])
            continue;
        // The copy is brought up to date before the signal, and a row that has not changed sends
        // none.
        m_shown[slot] = std::move(number);
        Q_EMIT dataChanged(index(r, 0), index(r, 0), {Qt::DisplayRole});
    }
}

} // namespace tesmarin::ui
