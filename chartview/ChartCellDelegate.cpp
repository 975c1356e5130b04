/*
 * Paints a grid cell from what the model answers for its roles, and runs the text box in which a
 * practice answer is typed. Painting works in layers, background, mark, text, then the frame of
 * the current cell, so a later layer lies over an earlier one. The look given at construction
 * picks the background and whether selection and current cell show. While a box is open, the event
 * filter turns leaving keys into a commit, a close and a key press posted to the view, in that
 * order.
 */
#include "ChartCellDelegate.h"

#include "ChartModel.h"
#include "widgets/Look.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>

namespace tesmarin::ui {

ChartCellDelegate::ChartCellDelegate(CellLookKind look, QObject* parent)
    : QStyledItemDelegate(parent), m_look(look) {}

void ChartCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const QRect cell = option.rect;
    const QString text = index.data(Qt::DisplayRole).toString();
    // A chart cell lies on the view's white background already; an empty or
    // finished (" ") cell has nothing more to draw. Most cells are such, and
    // a step that widens the chart repaints all of them.
    const bool blank = text.isEmpty() || text == QLatin1String(" ");
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    // Without an item view as the option's widget there is no current index to compare with, so no
    // frame is drawn.
    const bool current =
        m_look == CellLookKind::Chart && view != nullptr && view->currentIndex() == index;
    const bool selected =
        m_look == CellLookKind::Chart && option.state.testFlag(QStyle::State_Selected);
    const QVariant tint = index.data(Qt::BackgroundRole);
    const QString glyph = index.data(MarkGlyphRole).toString();
    // This return stands before save(), so the painter's state stack stays balanced. A header cell
    // does not take it, since its grey face is needed even without text.
    if (m_look == CellLookKind::Chart && blank && !current && !selected && !tint.isValid() &&
        glyph.isEmpty())
        return;
    painter->save();
    switch (m_look) {
    case CellLookKind::Header:
        painter->fillRect(cell, colours::ButtonFace);
        painter->setPen(Qt::white);
        painter->drawLine(cell.topLeft(), cell.topRight());
        painter->drawLine(cell.topLeft(), cell.bottomLeft());
        break;
    case CellLookKind::Chart:
        if (tint.isValid())
            painter->fillRect(cell, tint.value<QBrush>());
        if (selected)
            painter->fillRect(cell, colours::SelectedCell);
        break;
    }
    if (!glyph.isEmpty()) {
        // The mark sits small in the top right corner, so the answer stays readable.
        QFont small = option.font;
        // Two thirds in whole numbers, with a floor of 8: 18 pixels give 12, while 10 would give 6
        // and is raised to 8. A font set in points reports -1, which also ends at 8.
        small.setPixelSize(std::max(8, option.font.pixelSize() * 2 / 3));
        painter->setFont(small);
        painter->setPen(Qt::black);
        painter->drawText(cell.adjusted(0, 1, -2, 0), Qt::AlignRight | Qt::AlignTop, glyph);
    }
    if (!blank) {
        const QVariant ink = index.data(Qt::ForegroundRole);
        painter->setPen(ink.isValid() ? ink.value<QBrush>().color() : QColor(Qt::black));
        painter->setFont(option.font);
        painter->drawText(cell, Qt::AlignCenter, text);
    }
    if (current) {
        const bool focused = option.state.testFlag(QStyle::State_HasFocus);
        const int line = focused ? 2 : 1;
        painter->setPen(QPen(colours::ReadOnlyText, line));
        painter->setBrush(Qt::NoBrush);
        // The rectangle is drawn in so that the pen stays inside the cell: a line of 1 moves only
        // right and bottom in by 1, a line of 2 moves left and top by 1, right and bottom by 2.
        painter->drawRect(cell.adjusted(line / 2, line / 2, -line, -line));
    }
    painter->restore();
}

QWidget* ChartCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("CellEditor"));
    editor->setFont(option.font);
    editor->setAlignment(Qt::AlignCenter);
    editor->setFrame(false);
    // The names are read once, as the box opens. The editor owns the completer, so both go
    // together.
    auto* completer = new QCompleter(index.data(StageNamesRole).toStringList(), editor);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    editor->setCompleter(completer);
    return editor;
}

bool ChartCellDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QLineEdit*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool atStart = editor->cursorPosition() == 0;
        const bool atEnd = editor->cursorPosition() == editor->text().size();
        // In an empty box the cursor is at both ends, so Left and Right both leave it. With Shift
        // or Ctrl held the key stays with the box.
        const bool moves =
            key->modifiers() == Qt::NoModifier &&
            (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down ||
             (key->key() == Qt::Key_Left && atStart) || (key->key() == Qt::Key_Right && atEnd));
        // A view's editor is a child of its viewport, so the view itself is two parents up.
        QWidget* view = editor->parentWidget() ? editor->parentWidget()->parentWidget() : nullptr;
        if (moves && qobject_cast<QAbstractItemView*>(view)) {
            // The text must reach the model before the box closes, or it would be lost. NoHint
            // keeps the view from opening another editor; the posted key does the moving once this
            // handler has returned.
            Q_EMIT commitData(editor);
            Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
            // The chart moves its current cell as for the key pressed there.
            QCoreApplication::postEvent(
                view, new QKeyEvent(QEvent::KeyPress, key->key(), Qt::NoModifier));
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace tesmarin::ui
