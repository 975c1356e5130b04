/*
 * Paints a grid cell entirely by itself, background first and centred text last, without calling
 * the base delegate, so selection and focus get no look of their own.
 */
#include "ChartCellDelegate.h"

#include <QPainter>

namespace tesmarin::ui {

ChartCellDelegate::ChartCellDelegate(CellLookKind look, QObject* parent)
    : QStyledItemDelegate(parent), m_look(look) {}

void ChartCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const QRect cell = option.rect;
    // The view shares one painter among cells; save and restore keep this pen and font from
    // leaking into the next.
    painter->save();
    switch (m_look) {
    case CellLookKind::Header:
        painter->fillRect(cell, QColor(240, 240, 240));
        painter->setPen(Qt::white);
        painter->drawLine(cell.topLeft(), cell.topRight());
        painter->drawLine(cell.topLeft(), cell.bottomLeft());
        break;
    case CellLookKind::Chart:
        painter->fillRect(cell, Qt::white);
        break;
    }
    painter->setPen(Qt::black);
    painter->setFont(option.font);
    painter->drawText(cell, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
    painter->restore();
}

} // namespace tesmarin::ui
