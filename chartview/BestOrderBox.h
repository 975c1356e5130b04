// "Legjobb sorrend": the box that sets the program's present order beside the
// order whose complete run takes the fewest cycles among those that keep the
// program's meaning, and lets the student apply it. It is made the first time
// it is asked for and shown again with every later request.
#pragma once

#include "model/Texts.h"
#include "session/BestOrder.h"
#include "session/Session.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace tesmarin::ui {

class TBestOrderBox : public QDialog {
    Q_OBJECT
public:
    explicit TBestOrderBox(QWidget* parent);

    /// Finds the best order of the session's program and fills the box with
    /// both orders, its texts in `lang`; "Alkalmaz" is offered only when the
    /// best order differs.
    void ShowOrders(const Session& session, Lang lang);
    /// The order ShowOrders found: what "Alkalmaz" applies.
    const BestOrder& Best() const { return m_best; }

    QLabel* CurrentLabel;
    QListWidget* CurrentList;
    QLabel* BestLabel;
    QListWidget* BestList;
    QLabel* OrdersLabel;
    QPushButton* ApplyButton;
    QPushButton* CancelButton;

private:
    BestOrder m_best;
};

} // namespace tesmarin::ui
