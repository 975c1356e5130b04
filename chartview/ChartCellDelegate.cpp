#include "ChartCellDelegate.h"

#include "widgets/Look.h"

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
    if (m_look == CellLookKind::Chart && blank)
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
        break;
    }
    if (!blank) {
        painter->setPen(Qt::black);
        painter->setFont(option.font);
        painter->drawText(cell, Qt::AlignCenter, text);
    }
    painter->restore();
}

} // namespace tesmarin::ui
