/*
 * Drives a window with synthesized mouse and key events and reads its memos and grids back as
 * plain strings that a test can compare. Typing is built from clicks: a program is a loop over
 * single instructions, and an instruction is the New button, the keystrokes, then the Insert
 * button. The grid readers ask the table models and not the painted cells, so a column scrolled
 * out of sight is read as well.
 */
#include "UiTesting.h"

#include "chart/ChartText.h"
#include "editor/TopFrameUnit.h"
#include "widgets/ChoiceList.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace tesmarin::uitest {

void RecordingMessages::ShowMessage(std::string_view caption, std::string_view text) {
    shown.append(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())) +
                 QStringLiteral(" | ") +
                 QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    // The box is appended first, so the callback finds its own text as the last entry of `shown`.
    // The test for an unset callback is needed because calling an empty std::function throws.
    if (onShow)
        onShow();
}

QString PictureDir() {
    return QStringLiteral(TESMARIN_PICTURE_DIR);
}

bool WindowFixture::Show() {
    BaseForm().show();
    return QTest::qWaitForWindowExposed(&BaseForm());
}

bool WindowFixture::ShowActive() {
    if (!Show())
        return false;
    BaseForm().activateWindow();
    return QTest::qWaitForWindowActive(&BaseForm());
}

QStringList Misplaced(const QWidget& container, std::initializer_list<DrawnPlace> places) {
    QStringList faults;
    for (const DrawnPlace& drawn : places) {
        const auto* control = container.findChild<QWidget*>(drawn.name, Qt::FindDirectChildrenOnly);
        if (!control) {
            faults.append(QStringLiteral("%1 missing").arg(drawn.name));
            continue;
        }
        const QRect actual = control->geometry();
        const QRect& wanted = drawn.place;
        // The position is compared in full, a size only where the wanted one is above 0: {378, 34,
        // 0, 0} checks the corner alone.
        if (actual.topLeft() != wanted.topLeft() ||
            (wanted.width() > 0 && actual.width() != wanted.width()) ||
            (wanted.height() > 0 && actual.height() != wanted.height()))
            faults.append(QStringLiteral("%1 at %2,%3 %4x%5")
                              .arg(drawn.name)
                              .arg(actual.x())
                              .arg(actual.y())
                              .arg(actual.width())
                              .arg(actual.height()));
    }
    return faults;
}

void Click(QWidget* control, int times) {
    for (int k = 0; k < times; ++k)
        QTest::mouseClick(control, Qt::LeftButton);
}

// New comes first because key clicks add to the text in the edit box, and an inserted line stays
// there.
void TypeInstruction(ui::TTopFrame& top, const QString& line) {
    Click(top.NewButton);
    QTest::keyClicks(top.InstrEdit, line);
    Click(top.InsertButton);
}

void TypeProgram(ui::TTopFrame& top, const QStringList& lines) {
    for (const QString& line : lines)
        TypeInstruction(top, line);
}

void ClickItem(ui::ChoiceList& list, int row) {
    // The item's rectangle depends on the scroll position, so the scrolling must come before the
    // rectangle is asked for.
    list.scrollToItem(list.item(row), QAbstractItemView::PositionAtTop);
    const QRect place = list.visualItemRect(list.item(row));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, place.center());
}

// The width is the last non-empty column over all rows of the model, not just the first `rows`. On
// a cleared chart it is 0, and each row comes back as "".
QStringList ChartRows(const QTableView& grid, int rows) {
    const QAbstractItemModel& model = *grid.model();
    int columns = 0;
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            if (!model.index(r, c).data().toString().isEmpty())
                columns = std::max(columns, c + 1);
    QStringList result;
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells.append(QString::fromStdString(
                CellText(model.index(r, c).data().toString().toStdString())));
        result.append(cells.join(QLatin1Char(' ')));
    }
    return result;
}

QStringList ColumnTexts(const QTableView& grid) {
    QStringList texts;
    for (int r = 0; r < grid.model()->rowCount(); ++r)
        texts.append(grid.model()->index(r, 0).data().toString());
    return texts;
}

QStringList RowTexts(const QTableView& grid) {
    QStringList texts;
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        texts.append(grid.model()->index(0, c).data().toString());
    return texts;
}

QStringList MemoLines(const QPlainTextEdit& memo) {
    const QString text = memo.toPlainText();
    // Splitting an empty text would give one empty line, so an empty memo is turned into an empty
    // list.
    return text.isEmpty() ? QStringList{} : text.split(QLatin1Char('\n'));
}

} // namespace tesmarin::uitest
