// How a cell of the chart frame's grids is drawn: the text centred in the
// grid's font, never a selection or focus mark. Header cells (the clock row
// and the number column) are raised grey cells, chart cells the view's white.
#pragma once

#include <QStyledItemDelegate>

namespace tesmarin::ui {

enum class CellLookKind { Header, Chart };

class ChartCellDelegate : public QStyledItemDelegate {
public:
    ChartCellDelegate(CellLookKind look, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    CellLookKind m_look;
};

} // namespace tesmarin::ui
