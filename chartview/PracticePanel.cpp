/*
 * Turns a practice into rows of label, input field and mark glyph, and keeps them in step with it.
 * SetPractice throws the old rows away and builds new ones whose typing handlers write straight
 * into the practice; Refresh goes the other way and copies answers or the solution, with the
 * marks, back into the fields. The field and glyph vectors run in parallel, and the figure fields
 * also match m_figures by index. The practice is held by plain pointer, so it has to stay alive
 * until SetPractice replaces it.
 */
#include "PracticePanel.h"

#include "Practice.h"
#include "chart/Chart.h"
#include "model/TextFormat.h"
#include "widgets/Captions.h"
#include "widgets/UiText.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <algorithm>

namespace tesmarin::ui {

TPracticePanel::TPracticePanel(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("PracticePanel"));
    SetCaption(*this, CaptionKind::Title, TextId::PracticeTitle, Lang::Hu);
    // Passing the panel as parent installs the grid as its layout, which the static_cast in
    // SetPractice depends on.
    new QGridLayout(this);
}

void TPracticePanel::SetPractice(Practice* practice) {
    // The fields of the practice before go with it.
    auto* grid = static_cast<QGridLayout*>(layout());
    // takeAt removes an item from the grid without freeing anything, so the widget and its layout
    // item are deleted separately. Deleting a field also drops its connection, and with it the
    // captured pointers.
    while (QLayoutItem* item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // These still point at the widgets just deleted, so they are emptied before HasFields or
    // Refresh can look at them.
    FigureFields.clear();
    DepsFields.clear();
    FigureGlyphs.clear();
    DepsGlyphs.clear();
    m_practice = practice;
    m_figures = practice ? practice->AskedFigures() : std::vector<Figure>{};
    const int depsRows = practice ? practice->DepsRows() : 0;
    int line = 0;
    // Adds one row and moves `line` on, so figures, heading and dependency rows share a single
    // running row number.
    const auto addField = [this, grid, &line](QLabel* label) {
        auto* field = new QLineEdit(this);
        // Room for a dependency line of a full program ("i8  RAW(i7)  WAR(i6) …").
        field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 16);
        auto* glyph = new QLabel(this);
        glyph->setMinimumWidth(glyph->fontMetrics().horizontalAdvance(QStringLiteral("✓✗")));
        label->setBuddy(field);
        grid->addWidget(label, line, 0);
        grid->addWidget(field, line, 1);
        grid->addWidget(glyph, line, 2);
        ++line;
        return std::pair{field, glyph};
    };
    for (std::size_t k = 0; k < m_figures.size(); ++k) {
        const Figure figure = m_figures[k];
        auto* label = new QLabel(this);
        SetCaption(*label, CaptionKind::Text, FigureLabel(figure), Lang::Hu);
        const auto [field, glyph] = addField(label);
        field->setObjectName(QStringLiteral("Figure_") + UiString(FigureName(figure)));
        SetCaption(*field, CaptionKind::Spoken, FigureLabel(figure), Lang::Hu);
        // textEdited is sent for typing but not for setText, so when Refresh fills in the solution
        // it does not overwrite the student's answer. The glyph is cleared because the old mark no
        // longer belongs to the new text.
        connect(field, &QLineEdit::textEdited, this,
                [this, figure, shown = glyph](const QString& text) {
                    m_practice->SetGivenFigure(figure, text.toStdString());
                    shown->clear();
                });
        FigureFields.push_back(field);
        FigureGlyphs.push_back(glyph);
    }
    if (depsRows > 0) {
        auto* heading = new QLabel(this);
        SetCaption(*heading, CaptionKind::Text, TextId::DataDeps, Lang::Hu);
        // The heading takes a grid row of its own across all three columns.
        grid->addWidget(heading, line++, 0, 1, 3);
    }
    for (int row = 0; row < depsRows; ++row) {
        auto* label = new QLabel(UiString(InstrLabel(row + 1)), this);
        const auto [field, glyph] = addField(label);
        field->setObjectName(QStringLiteral("Deps_") + QString::number(row + 1));
        connect(field, &QLineEdit::textEdited, this,
                [this, row, shown = glyph](const QString& text) {
                    m_practice->SetGivenDeps(row, text.toStdString());
                    shown->clear();
                });
        DepsFields.push_back(field);
        DepsGlyphs.push_back(glyph);
    }
    if (!HasFields()) {
        hide();
        return;
    }
    // Beside the window, on its right, where it covers none of its
    // controls; on a screen too narrow for that, over the window's right edge.
    const QWidget* window = parentWidget()->window();
    // The width is needed for the placing below, so the panel takes its new size first.
    adjustSize();
    QPoint place = window->frameGeometry().topRight() + QPoint(8, 0);
    if (const QScreen* screen = window->screen()) {
        const QRect free = screen->availableGeometry();
        // With free space from 0 to 1919 and a panel 300 wide, the left edge may be at most 1619:
        // a place of 1508 stays, 1808 becomes 1619. The outer max keeps the left edge on the
        // screen when the panel is wider than the free space.
        place.setX(std::max(free.left(), std::min(place.x(), free.right() - width())));
    }
    move(place);
    show();
}

namespace {

/// Shows a field's mark from the last check, or none.
void ShowMark(QLineEdit& field, QLabel& glyph, const MarkedItem* mark, Lang lang) {
    // No mark means not checked, so the traces of an earlier one are removed; a default palette
    // gives the field its normal colours back.
    if (!mark) {
        glyph.clear();
        field.setPalette(QPalette());
        field.setToolTip(QString());
        field.setAccessibleDescription(QString());
        return;
    }
    QString said;
    if (mark->verdict == Verdict::Right) {
        said = UiText(TextId::MarkRight, lang);
    } else {
        const bool wrong = mark->verdict == Verdict::Wrong;
        // An empty right value is put into words, since a blank in the sentence would tell the
        // student nothing.
        const std::string right =
            mark->right.empty() ? std::string(Text(TextId::MarkEmpty, lang)) : mark->right;
        // A figure's or a line's right value needs no reason beside it
        // unless the core gives one.
        if (mark->explanation.empty())
            said = UiString(FormatText(
                Text(wrong ? TextId::MarkSpokenWrongValue : TextId::MarkSpokenEmptyValue, lang),
                {right}));
        else
            said = UiString(
                FormatText(Text(wrong ? TextId::MarkSpokenWrong : TextId::MarkSpokenEmpty, lang),
                           {right, mark->explanation}));
    }
    const bool right = mark->verdict == Verdict::Right;
    glyph.setText(right ? QStringLiteral("✓") : QStringLiteral("✗"));
    // The same tints as the chart's marked cells.
    QPalette tinted;
    tinted.setColor(QPalette::Base, right ? QColor(200, 240, 200) : QColor(255, 205, 205));
    field.setPalette(tinted);
    field.setToolTip(said);
    field.setAccessibleDescription(said);
}

} // namespace

void TPracticePanel::Refresh(Lang lang) {
    if (!m_practice)
        return;
    const bool revealed = m_practice->Revealed();
    const Solution& key = m_practice->Key();
    for (std::size_t k = 0; k < FigureFields.size(); ++k) {
        QLineEdit& field = *FigureFields[k];
        const Figure figure = m_figures[k];
        const std::string shown =
            revealed ? key.FigureValue(figure, lang) : m_practice->GivenFigure(figure);
        // setText moves the cursor to the end, so a field that already shows the right text is
        // left alone and typing in its middle is not disturbed.
        if (field.text().toStdString() != shown)
            field.setText(UiString(shown));
        field.setReadOnly(revealed);
        ShowMark(field, *FigureGlyphs[k], m_practice->FigureMark(figure), lang);
    }
    for (std::size_t row = 0; row < DepsFields.size(); ++row) {
        QLineEdit& field = *DepsFields[row];
        const int r = static_cast<int>(row);
        // Indexes the solution's lines by field row, so DepsLines needs at least as many entries
        // as the DepsRows the fields were made from.
        const std::string shown = revealed ? key.DepsLines()[row] : m_practice->GivenDeps(r);
        if (field.text().toStdString() != shown)
            field.setText(UiString(shown));
        field.setReadOnly(revealed);
        ShowMark(field, *DepsGlyphs[row], m_practice->DepsMark(r), lang);
    }
    adjustSize();
}

} // namespace tesmarin::ui
