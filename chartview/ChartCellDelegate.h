// How a cell of the chart frame's grids is drawn: the text centred in the
// grid's font, never a selection mark. Header cells (the clock row and the
// number column) are raised grey cells, chart cells the view's white; the
// chart's current cell is framed, more boldly while the chart has the focus.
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
