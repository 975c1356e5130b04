#include "ChartCellDelegate.h"

#include "widgets/Look.h"

#include <QAbstractItemView>
#include <QPainter>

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
    const bool current =
        m_look == CellLookKind::Chart && view != nullptr && view->currentIndex() == index;
    const bool selected =
        m_look == CellLookKind::Chart && option.state.testFlag(QStyle::State_Selected);
    if (m_look == CellLookKind::Chart && blank && !current && !selected)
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
        if (selected)
            painter->fillRect(cell, colours::SelectedCell);
        break;
    }
    if (!blank) {
        painter->setPen(Qt::black);
        painter->setFont(option.font);
        painter->drawText(cell, Qt::AlignCenter, text);
    }
    if (current) {
        const bool focused = option.state.testFlag(QStyle::State_HasFocus);
        const int line = focused ? 2 : 1;
        painter->setPen(QPen(colours::ReadOnlyText, line));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(cell.adjusted(line / 2, line / 2, -line, -line));
    }
    painter->restore();
}

} // namespace tesmarin::ui
