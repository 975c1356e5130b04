/*
 * Runs the present program in two ways and shows both complete runs, each with a caption, a chart
 * and its figures. Follow decides whether work is needed: it compares the present Basis with the
 * one behind the runs on show, and only a difference in a visible window leads to Recompute. That
 * fills m_runs, has the models compare and relabel, then fits the label widths and writes the
 * texts. The models and their reason callbacks read m_runs directly, so runs are replaced in
 * place. A change of language rewrites texts without running anything.
 */
#include "CompareForm.h"

#include "ChartCellDelegate.h"
#include "FiguresText.h"
#include "chart/Explain.h"
#include "session/Comparison.h"
#include "widgets/Captions.h"
#include "widgets/UiText.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace tesmarin::ui {

/// A side's chart with the cycle numbers above it and its rows' labels (each
/// row's number with the instruction it holds in that side's order) beside it
/// as the view's headers, so that both scroll with it.
class TCompareForm::SideModel : public ChartModel {
public:
    // The base class keeps a reference to `chart`, so what is later assigned to that object shows
    // after the next Show.
    SideModel(const ChartData& chart, QObject* parent)
        : ChartModel(chart, LeastChartColumns, parent) {}

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Vertical && role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        // A label cut short to the header's width reads whole in its tooltip.
        if (role != Qt::DisplayRole && !(orientation == Qt::Vertical && role == Qt::ToolTipRole))
            return ChartModel::headerData(section, orientation, role);
        if (orientation == Qt::Horizontal)
            return QString::number(section + 1);
        // The chart has MaxInstructions rows but only as many labels as were given to Show; rows
        // past them get an empty header.
        if (section < 0 || section >= m_labels.size())
            return QString();
        return role == Qt::DisplayRole ? m_shown[section] : m_labels[section];
    }
    /// Shows the chart data anew with these rows' labels.
    void Show(const std::vector<std::string>& labels) {
        m_labels.clear();
        for (const std::string& label : labels)
            m_labels.append(QString::fromStdString(label));
        // Both lists must keep the same length, since headerData checks an index against m_labels
        // and may then read m_shown. Labels are whole until FitLabels cuts them.
        m_shown = m_labels;
        Refresh();
        // Reports all rows, also those without a label now, so that the labels of a longer program
        // before it disappear.
        Q_EMIT headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    }
    const QStringList& Labels() const { return m_labels; }
    /// Shows each label cut to `width` pixels of `metrics`' font, ending in "…".
    void FitLabels(const QFontMetrics& metrics, int width) {
        // Cuts from the whole label each time, so a label shortened earlier gets its text back
        // when the width grows.
        for (qsizetype k = 0; k < m_labels.size(); ++k)
            m_shown[k] = metrics.horizontalAdvance(m_labels[k]) <= width
                             ? m_labels[k]
                             : metrics.elidedText(m_labels[k], Qt::ElideRight, width);
        Q_EMIT headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    }

private:
    QStringList m_labels; ///< each row's whole label
    QStringList m_shown;  ///< the same, cut to the header's width
};

// `parent` must not be null, as its font is read here. Texts start in Hungarian, like m_language,
// until SetLanguage is called.
TCompareForm::TCompareForm(const Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session) {
    setObjectName(QStringLiteral("CompareForm"));
    SetCaption(*this, CaptionKind::Title, TextId::CompareTitle, Lang::Hu);
    // The window takes the main window's scaled font.
    setAttribute(Qt::WA_WindowPropagation);
    setFont(parent->font());

    WhatLabel = new QLabel(this);
    SetCaption(*WhatLabel, CaptionKind::Text, TextId::CompareWhat, Lang::Hu);
    WhatLabel->setObjectName(QStringLiteral("WhatLabel"));
    WhatBox = new QComboBox(this);
    WhatBox->setObjectName(QStringLiteral("WhatBox"));
    WhatLabel->setBuddy(WhatBox);
    // The kind travels with the item as its data, so reading the choice depends neither on its
    // place in the list nor on the language of its text.
    for (const CompareKind kind : CompareKinds(session.Sim()))
        WhatBox->addItem(UiText(CompareChoiceCaption(kind)), static_cast<int>(kind));
    auto* top = new QHBoxLayout;
    top->addWidget(WhatLabel);
    top->addWidget(WhatBox);
    top->addStretch();

    NoProgramLabel = new QLabel(this);
    SetCaption(*NoProgramLabel, CaptionKind::Text, TextId::CompareNoProgram, Lang::Hu);
    NoProgramLabel->setObjectName(QStringLiteral("NoProgramLabel"));

    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addWidget(NoProgramLabel);
    QFont captionFont = font();
    captionFont.setBold(true);
    for (std::size_t side = 0; side < 2; ++side) {
        const QString suffix = QString::number(side + 1);
        Captions[side] = new QLabel(this);
        Captions[side]->setObjectName(QStringLiteral("Caption") + suffix);
        Captions[side]->setFont(captionFont);
        // The run is still empty here; the model only needs the place where its chart will be.
        m_models[side] = new SideModel(m_runs[side].state.chart, this);
        const int s = static_cast<int>(side);
        // The callback reads the run and m_language when it is called, so neither a new run nor a
        // new language needs it set again.
        m_models[side]->SetReasonSource([this, s](int row, int col) {
            // The complete run is its own look-ahead: every hold ends in it.
            const ChartData& chart = m_runs[static_cast<std::size_t>(s)].state.chart;
            return UiString(ExplainCell(m_session.Sim(), chart, &chart, row, col, m_language));
        });
        QTableView* grid = new QTableView(this);
        grid->setObjectName(QStringLiteral("Grid") + suffix);
        grid->setModel(m_models[side]);
        // A view does not own its delegate, so the grid is made its parent.
        grid->setItemDelegate(new ChartCellDelegate(CellLookKind::Chart, grid));
        grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // The style's own minimum could be larger than the sizes FitGrids works out; 1 lets those
        // stand.
        grid->horizontalHeader()->setMinimumSectionSize(1);
        grid->verticalHeader()->setMinimumSectionSize(1);
        // Scrolled by pixels, as the main chart is.
        grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setSelectionMode(QAbstractItemView::NoSelection);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        Grids[side] = grid;
        FiguresLabels[side] = new QLabel(this);
        FiguresLabels[side]->setObjectName(QStringLiteral("Figures") + suffix);
        FiguresLabels[side]->setTextFormat(Qt::PlainText);
        column->addWidget(Captions[side]);
        column->addWidget(grid);
        column->addWidget(FiguresLabels[side]);
    }
    // Connected only after the box is filled, because adding the first item already changes the
    // current index.
    connect(WhatBox, &QComboBox::currentIndexChanged, this, &TCompareForm::Follow);
    // Has to come after the loop, as it uses both grids and both models.
    FitGrids();
}

TCompareForm::~TCompareForm() = default;

void TCompareForm::FitGrids() {
    const QFontMetrics metrics(font());
    // A column must hold the widest stage name as well as a cycle number of three digits: at 30
    // and 24 pixels the cell becomes 40 wide.
    const int cell = std::max(metrics.horizontalAdvance(QString::fromLatin1(WidestStageName)),
                              metrics.horizontalAdvance(QStringLiteral("888"))) +
                     10;
    const int row = metrics.height() + 4;
    for (QTableView* grid : Grids) {
        grid->horizontalHeader()->setDefaultSectionSize(cell);
        grid->verticalHeader()->setDefaultSectionSize(row);
        // Every row in sight, and room for the scroll bar under them.
        const int height = grid->horizontalHeader()->sizeHint().height() + MaxInstructions * row +
                           grid->horizontalScrollBar()->sizeHint().height() +
                           2 * grid->frameWidth();
        grid->setFixedHeight(height);
    }
    // Follows the section sizes, since the minimum width is worked out from the cell width just
    // set.
    FitLabels();
}

void TCompareForm::FitLabels() {
    const QFontMetrics metrics(font());
    // FitGrids gives both grids the same cell width, so the first one speaks for both.
    const int cell = Grids[0]->horizontalHeader()->defaultSectionSize();
    // As wide as the longest label of either side, so that the two charts'
    // cycles stay one above the other; a label longer than thirty characters
    // (only a long ignored tail makes one) is cut, and reads whole in its tooltip.
    const int widest = metrics.horizontalAdvance(QString(30, QLatin1Char('0')));
    // The starting width keeps the header from shrinking to nothing when there are no labels.
    int text = metrics.horizontalAdvance(QStringLiteral("i8"));
    for (const SideModel* model : m_models)
        for (const QString& label : model->Labels())
            text = std::max(text, metrics.horizontalAdvance(label));
    // If the longest labels measure 90 and 260 pixels and the limit is 210, the text gets 210 and
    // the header 222. Labels are cut to the 210, so the other 12 remain as margin.
    text = std::min(text, widest);
    const int labels = text + 12;
    for (std::size_t side = 0; side < 2; ++side) {
        m_models[side]->FitLabels(metrics, text);
        QTableView* grid = Grids[side];
        grid->verticalHeader()->setFixedWidth(labels);
        // Leaves room for LeastChartColumns whole cycles beside the labels, so a run no longer
        // than that needs no sideways scrolling.
        grid->setMinimumWidth(LeastChartColumns * cell + labels + 2 * grid->frameWidth());
    }
}

CompareKind TCompareForm::Kind() const {
    return static_cast<CompareKind>(WhatBox->currentData().toInt());
}

// Copies the instruction texts in slot order, so a later edit cannot alter a stored Basis, and
// swapping two different instructions counts as a change.
TCompareForm::Basis TCompareForm::BasisNow() const {
    Basis basis{.program = {}, .mode = m_session.Mode(), .kind = Kind()};
    const ProgramStore& store = m_session.Store();
    for (int k = 0; k < store.instrCount; ++k)
        basis.program.push_back(store.Slot(k).text);
    return basis;
}

// Points into m_runs, so the next Recompute changes what a kept pointer shows.
const OrderRun* TCompareForm::RunOf(int side) const {
    return m_program ? &m_runs[static_cast<std::size_t>(side)] : nullptr;
}

void TCompareForm::Follow() {
    // A change made while the window is hidden is not lost: showEvent calls Follow, which compares
    // again.
    if (!isVisible())
        return;
    Basis now = BasisNow();
    // Before the first run m_shown is empty and equals no Basis, so the first showing always
    // computes.
    if (m_shown == now)
        return;
    m_shown = std::move(now);
    Recompute();
}

void TCompareForm::Recompute() {
    const int instructions = m_session.Store().instrCount;
    m_program = instructions > 0;
    NoProgramLabel->setVisible(!m_program);
    std::vector<CompareSide> sides = CompareSides(m_session, Kind());
    for (std::size_t side = 0; side < 2; ++side) {
        if (m_program) {
            // Only the run is moved out of the side; its figures and labels are still read after
            // this. Assigning into the array element keeps the address the model refers to.
            m_runs[side] = std::move(sides[side].run);
            m_stats[side] = sides[side].stats;
        } else {
            // An empty run clears the chart, so a program that was removed leaves no cells behind.
            m_runs[side] = OrderRun{};
            m_stats[side] = RunStats{};
        }
        // Comes after the run is in place, because Show compares the chart data with what was last
        // shown.
        m_models[side]->Show(m_program ? sides[side].labels : std::vector<std::string>());
        Grids[side]->horizontalScrollBar()->setValue(0);
    }
    // Waits until both sides have their new labels, since the width is taken from the longest of
    // the two sets.
    FitLabels();
    ShowSideTexts();
}

void TCompareForm::ShowSideTexts() {
    const std::array<TextId, 2> captions = CompareSideCaptions(Kind());
    for (std::size_t side = 0; side < 2; ++side) {
        SetCaption(*Captions[side], CaptionKind::Text, captions[side], m_language);
        SetCaption(*Grids[side], CaptionKind::Spoken, captions[side], m_language);
        FiguresLabels[side]->setText(m_program ? FiguresText(m_stats[side], m_language)
                                               : QString());
    }
}

void TCompareForm::SetLanguage(Lang lang) {
    m_language = lang;
    ShowCaptions(*this, lang);
    // The choices are rewritten one by one from their kinds. Changing an item's text leaves the
    // current index as it is, so this does not set off Follow.
    for (int item = 0; item < WhatBox->count(); ++item) {
        const auto kind = static_cast<CompareKind>(WhatBox->itemData(item).toInt());
        WhatBox->setItemText(item, UiText(CompareChoiceCaption(kind), lang));
    }
    // Before the first run there are no side texts to translate; Recompute will write them in
    // m_language.
    if (m_shown)
        ShowSideTexts();
}

void TCompareForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget already counts as visible when its show event arrives, so Follow gets past its
    // first test.
    Follow();
}

} // namespace tesmarin::ui
