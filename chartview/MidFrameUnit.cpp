#include "MidFrameUnit.h"

#include "ChartCellDelegate.h"
#include "ChartModel.h"
#include "Practice.h"
#include "widgets/Captions.h"
#include "widgets/FormScaling.h"
#include "widgets/Look.h"
#include "widgets/PushButton.h"
#include "widgets/UiText.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <functional>

namespace tesmarin::ui {
namespace {

// Room beside a cell's text and above and below it.
constexpr int CellPadding = 6;

QLabel* MakeTitle(QWidget* parent, const char* name, TextId caption, QPoint place) {
    auto* label = new QLabel(parent);
    SetCaption(*label, CaptionKind::Text, caption, Lang::Hu);
    label->setObjectName(QLatin1String(name));
    label->setFont(UiFont(fonts::Title));
    label->setAlignment(Qt::AlignCenter);
    label->move(place);
    label->adjustSize();
    return label;
}

/// The chart's grid: a click or an arrow key chooses a cell. Qt's own moves
/// of the current index (none is made when the grid first gets the focus;
/// columns taken away move it) choose nothing.
class ChartGrid : public QTableView {
public:
    ChartGrid(QWidget* parent, std::function<void()> chosen)
        : QTableView(parent), m_chosen(std::move(chosen)) {}

    /// Step by step Tab and Shift+Tab go from one cell to type into to the
    /// next, down the column being predicted, rather than into the closed
    /// column beside it.
    void TabToOpenCells(bool open) { m_openCellsOnly = open; }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        QTableView::mousePressEvent(event);
        if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
            m_chosen();
    }
    void keyPressEvent(QKeyEvent* event) override {
        // Delete empties a cell the student fills.
        const QModelIndex cell = currentIndex();
        if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) &&
            cell.isValid() && cell.flags().testFlag(Qt::ItemIsEditable)) {
            model()->setData(cell, QString(), Qt::EditRole);
            return;
        }
        QTableView::keyPressEvent(event);
        if (IsWalkKey(event->key()) && currentIndex().isValid())
            m_chosen();
    }
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        // Getting the focus asks for the next cell: before the first choice
        // there is none.
        if (!currentIndex().isValid() && (action == MoveNext || action == MovePrevious))
            return {};
        if (m_openCellsOnly && (action == MoveNext || action == MovePrevious)) {
            const QModelIndex open = NextOpenCell(action == MoveNext);
            if (open.isValid())
                return open;
        }
        return QTableView::moveCursor(action, modifiers);
    }

private:
    static bool IsWalkKey(int key) {
        switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        default:
            return false;
        }
    }

    /// The next cell after the current one, in reading order and round
    /// to the start, that the student can type into; none when no other is.
    QModelIndex NextOpenCell(bool forward) const {
        const int rows = model()->rowCount();
        const int columns = model()->columnCount();
        const int cells = rows * columns;
        const int from = currentIndex().row() * columns + currentIndex().column();
        for (int k = 1; k < cells; ++k) {
            const int at = ((forward ? from + k : from - k) % cells + cells) % cells;
            const QModelIndex cell = model()->index(at / columns, at % columns);
            if (cell.flags().testFlag(Qt::ItemIsEditable))
                return cell;
        }
        return {};
    }

    std::function<void()> m_chosen;
    bool m_openCellsOnly = false;
};

QTableView* MakeGrid(QTableView* grid, const char* name, TextId spoken, QAbstractItemModel* model,
                     CellLookKind look, QRect place) {
    grid->setObjectName(QLatin1String(name));
    SetCaption(*grid, CaptionKind::Spoken, spoken, Lang::Hu);
    grid->setModel(model);
    grid->setItemDelegate(new ChartCellDelegate(look, grid));
    grid->setFont(UiFont(fonts::Grid));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The frame's own scroll bar moves the clock row and the chart by pixels,
    // so both always show the same cycles.
    grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setFrameShape(QFrame::Box);
    grid->setFrameShadow(QFrame::Plain);
    grid->setLineWidth(1);
    // The grid lines are drawn a shade darker than the palette's window colour:
    // light grey, not the frame's yellow.
    QPalette palette = grid->palette();
    palette.setColor(QPalette::Window, colours::ButtonFace);
    grid->setPalette(palette);
    grid->setGeometry(place);
    return grid;
}

/// Rows share the grid's height; a row is never lower than its text.
void FitRows(QTableView& grid) {
    const int rows = grid.model()->rowCount();
    const int inner = grid.height() - 2 * grid.frameWidth();
    const int least = grid.fontMetrics().height() + 2;
    const int height = std::max(inner / rows, least);
    for (int r = 0; r < rows; ++r)
        grid.setRowHeight(r, height);
    if (height * rows > inner)
        grid.resize(grid.width(), height * rows + 2 * grid.frameWidth());
}

} // namespace

TMidFrame::TMidFrame(const ChartData& chart, QWidget* parent) : QWidget(parent), m_chart(chart) {
    setObjectName(QStringLiteral("MidFrame"));
    PaintBackground(*this, colours::ChartYellow);
    resize(1273, 353);

    m_clockModel = new ClockModel(LeastChartColumns, this);
    m_chartModel = new ChartModel(chart, LeastChartColumns, this);
    m_numberModel = new NumberModel(chart, this);

    Label1 = MakeTitle(this, "Label1", TextId::ClockCycles, {500, 3});
    Label2 = MakeTitle(this, "Label2", TextId::Instruction, {17, 28});
    ClockGrid = MakeGrid(new QTableView(this), "ClockGrid", TextId::SpokenClockGrid, m_clockModel,
                         CellLookKind::Header, {113, 24, 1100, 32});
    InstrGrid_1 =
        MakeGrid(new ChartGrid(this, [this] { Q_EMIT CellChosen(); }), "InstrGrid_1",
                 TextId::SpokenInstrGrid, m_chartModel, CellLookKind::Chart, {113, 62, 1100, 202});
    INumGrid = MakeGrid(new QTableView(this), "INumGrid", TextId::SpokenINumGrid, m_numberModel,
                        CellLookKind::Header, {26, 62, 57, 202});
    // The chart takes the focus, so its cells can be walked; Tab leaves it.
    InstrGrid_1->setFocusPolicy(Qt::StrongFocus);
    InstrGrid_1->setTabKeyNavigation(false);
    // A drag, or Shift with a click or an arrow key, selects a block of
    // cells for "Másolás"; the current cell is the one the block grows from.
    InstrGrid_1->setSelectionMode(QAbstractItemView::ContiguousSelection);

    FwdMemo = new QPlainTextEdit(this);
    FwdMemo->setObjectName(QStringLiteral("FwdMemo"));
    FwdMemo->setReadOnly(true);
    FwdMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    FwdMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FwdMemo->setFont(UiFont(fonts::Memo));
    FwdMemo->setGeometry(762, 265, 400, 85);
    SetCaption(*FwdMemo, CaptionKind::Spoken, TextId::SpokenFwdMemo, Lang::Hu);

    StepButton =
        MakePushButton(this, "StepButton", TextId::Step, fonts::Caption, {13, 289, 75, 33});
    SetCaption(*StepButton, CaptionKind::ToolTip, TextId::StepTip, Lang::Hu);
    connect(StepButton, &QPushButton::clicked, this, &TMidFrame::StepButtonClick);

    ChartScroll = new QScrollBar(Qt::Horizontal, this);
    ChartScroll->setObjectName(QStringLiteral("ChartScroll"));
    SetCaption(*ChartScroll, CaptionKind::Spoken, TextId::SpokenChartScroll, Lang::Hu);
    ChartScroll->hide();
    QScrollBar* chartBar = InstrGrid_1->horizontalScrollBar();
    connect(chartBar, &QScrollBar::rangeChanged, this,
            [this](int, int maximum) { FollowChartRange(maximum); });
    connect(chartBar, &QScrollBar::valueChanged, ChartScroll, &QScrollBar::setValue);
    connect(ChartScroll, &QScrollBar::valueChanged, chartBar, &QScrollBar::setValue);
    connect(ChartScroll, &QScrollBar::valueChanged, ClockGrid->horizontalScrollBar(),
            &QScrollBar::setValue);

    SetChartWidth(ClockGrid->width(), 50);
    Refresh();
}

void TMidFrame::Refresh() {
    m_chartModel->Refresh();
    m_clockModel->SetColumnCount(m_chartModel->columnCount());
    m_numberModel->Refresh();
    // An emptied run takes its current cell away; a practice's chart is not the run.
    if (m_chart.ColumnCount() == 0 && !m_practice) {
        InstrGrid_1->selectionModel()->clearCurrentIndex();
        InstrGrid_1->clearSelection();
    }
    if (!m_practice)
        ShowNewestCycle();
    QStringList wanted = LogWanted();
    if (wanted == m_shownLog)
        return;
    const bool grew = wanted.size() > m_shownLog.size() &&
                      std::equal(m_shownLog.cbegin(), m_shownLog.cend(), wanted.cbegin());
    if (grew) {
        for (qsizetype k = m_shownLog.size(); k < wanted.size(); ++k)
            FwdMemo->appendPlainText(wanted[k]);
    } else {
        FwdMemo->setPlainText(wanted.join(QLatin1Char('\n')));
    }
    m_shownLog = std::move(wanted);
    FwdMemo->verticalScrollBar()->setValue(FwdMemo->verticalScrollBar()->maximum());
}

QStringList TMidFrame::LogWanted() const {
    if (!m_practice)
        return UiStrings(m_chart.LogLines());
    // The log would tell the forwardings a student is working out.
    if (!m_practice->Revealed())
        return {};
    return UiStrings(m_practice->Key().Run().Chart().LogLines());
}

void TMidFrame::SetPractice(Practice* practice) {
    InstrGrid_1->setCurrentIndex({});
    m_practice = practice;
    m_chartModel->SetPractice(practice);
    m_numberModel->SetPractice(practice);
    m_clockModel->SetColumnCount(m_chartModel->columnCount());
    // While practising, typing or a double click opens a cell, and Tab
    // moves through the cells instead of leaving the chart.
    InstrGrid_1->setEditTriggers(practice ? QAbstractItemView::AnyKeyPressed |
                                                QAbstractItemView::DoubleClicked |
                                                QAbstractItemView::EditKeyPressed
                                          : QAbstractItemView::NoEditTriggers);
    InstrGrid_1->setTabKeyNavigation(practice != nullptr);
    static_cast<ChartGrid*>(InstrGrid_1)
        ->TabToOpenCells(practice != nullptr && practice->Stepping());
    InstrGrid_1->horizontalScrollBar()->setValue(0);
    Refresh();
}

void TMidFrame::PracticeChanged() {
    m_chartModel->PracticeChanged();
    Refresh();
}

void TMidFrame::GoToPredictedColumn() {
    if (!m_practice || !m_practice->Stepping())
        return;
    const int column = m_practice->PredictedCycle() - 1;
    if (column >= m_chartModel->columnCount())
        return;
    InstrGrid_1->scrollTo(m_chartModel->index(0, column), QAbstractItemView::EnsureVisible);
    for (int row = 0; row < m_practice->Rows(); ++row)
        if (m_practice->Editable(row, column)) {
            InstrGrid_1->setCurrentIndex(m_chartModel->index(row, column));
            return;
        }
}

int TMidFrame::NarrowestColumn() const {
    // The widest texts a column of the chart or of the clock row holds.
    const int stage =
        InstrGrid_1->fontMetrics().horizontalAdvance(QString::fromLatin1(WidestStageName));
    const int cycle =
        ClockGrid->fontMetrics().horizontalAdvance(QString::number(LeastChartColumns));
    return std::max(stage, cycle) + CellPadding;
}

void TMidFrame::SetChartWidth(int gridWidth, int columnWidth) {
    const int column = std::max(columnWidth, NarrowestColumn());
    for (QTableView* grid : {ClockGrid, InstrGrid_1}) {
        // Every column, and every one a long run adds later, gets this width.
        grid->horizontalHeader()->setDefaultSectionSize(column);
        grid->resize(std::max(gridWidth, LeastChartColumns * column + 2 * grid->frameWidth()),
                     grid->height());
    }
    PlaceChartScroll();
    ShowNewestCycle();
}

void TMidFrame::PlaceChartScroll() {
    const QRect chart = InstrGrid_1->geometry();
    const int gap = 4;
    // The style's thickness, scaled with the window, yet never too thin to grab.
    const int thickness = std::max(ChartScroll->sizeHint().height(), GrabbableBarThickness);
    QRect place(chart.left(), chart.bottom() + 1, chart.width(), thickness);
    const QRect log = FwdMemo->geometry();
    const bool logBeside = log.top() <= place.bottom() && log.bottom() >= place.top();
    if (logBeside && log.left() > place.left())
        place.setRight(std::min(place.right(), log.left() - gap - 1));
    ChartScroll->setGeometry(place);
}

void TMidFrame::FollowChartRange(int maximum) {
    ChartScroll->setRange(0, maximum);
    ChartScroll->setPageStep(InstrGrid_1->viewport()->width());
    ChartScroll->setSingleStep(InstrGrid_1->columnWidth(0));
    ChartScroll->setVisible(maximum > 0);
}

void TMidFrame::ShowNewestCycle() {
    const int written = m_chart.ColumnCount();
    if (written <= LeastChartColumns)
        return;
    InstrGrid_1->scrollTo(m_chartModel->index(0, written - 1), QAbstractItemView::EnsureVisible);
}

void TMidFrame::FitTexts() {
    FitToText(*Label1);
    FitToText(*Label2);
    FitToText(*StepButton);
    FitRows(*ClockGrid);
    FitRows(*InstrGrid_1);
    FitRows(*INumGrid);
    // The number column fills its grid; "i8" must fit.
    const int least = INumGrid->fontMetrics().horizontalAdvance(QStringLiteral("i8")) + CellPadding;
    const int inner = std::max(INumGrid->width() - 2 * INumGrid->frameWidth(), least);
    INumGrid->setColumnWidth(0, inner);
    INumGrid->resize(inner + 2 * INumGrid->frameWidth(), INumGrid->height());
    SetChartWidth(ClockGrid->width(), ClockGrid->columnWidth(0));
}

void TMidFrame::KeepControlsApart() {
    KeepAbove(*Label1, *ClockGrid);
    KeepAbove(*Label2, *INumGrid);
    // A title wider than the number column (English "Instruction") reaches
    // under the clock row: it rises above that too.
    KeepAbove(*Label2, *ClockGrid);
}

void TMidFrame::StepButtonClick() {
    Q_EMIT StepRequested();
}

void TMidFrame::SetReasonSource(ReasonSource reasons) {
    m_chartModel->SetReasonSource(std::move(reasons));
}

QRect TMidFrame::SelectedBlock() const {
    QRect block;
    for (const QModelIndex& cell : InstrGrid_1->selectionModel()->selectedIndexes())
        block |= QRect(cell.column(), cell.row(), 1, 1);
    return block;
}

QModelIndex TMidFrame::CurrentCell() const {
    return InstrGrid_1->currentIndex();
}

} // namespace tesmarin::ui
