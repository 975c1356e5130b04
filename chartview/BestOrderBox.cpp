/*
 * Builds a modal dialog that sets two instruction orders side by side. The constructor makes the
 * widgets once, with Hungarian captions to start from; each ShowOrders call then sets the
 * language, searches again and shows or hides the second order and the apply button by the
 * outcome. The box does not change the program: it ends as accepted or rejected, and the order
 * found waits in m_best for the caller.
 */
#include "BestOrderBox.h"

#include "session/BestOrderView.h"
#include "widgets/Captions.h"
#include "widgets/UiText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace tesmarin::ui {
namespace {

QListWidget* MakeOrderList(QWidget* parent, const char* name, TextId spoken) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    SetCaption(*list, CaptionKind::Spoken, spoken, Lang::Hu);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    // Nothing can be selected, but Tab still reaches the list, so it can be scrolled from the
    // keyboard.
    list->setFocusPolicy(Qt::TabFocus);
    // Room for the longest program and no more.
    const int rows = MaxInstructions * (list->fontMetrics().lineSpacing() + 2);
    // The height is fixed from the font the list has now and does not follow a later change. With
    // a line spacing of 16, each row counts for 18 pixels; the frame is added at top and bottom.
    list->setFixedHeight(rows + 2 * list->frameWidth() + 4);
    return list;
}

/// An order's numbered lines.
void ShowLines(QListWidget& list, const std::vector<std::string>& lines) {
    // The list is reused, so lines from an earlier request have to go first.
    list.clear();
    for (const std::string& line : lines)
        list.addItem(UiString(line));
}

} // namespace

TBestOrderBox::TBestOrderBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("BestOrderBox"));
    SetCaption(*this, CaptionKind::Title, TextId::BestTitle, Lang::Hu);
    setModal(true);
    // The box takes the main window's scaled font.
    setAttribute(Qt::WA_WindowPropagation);

    // The dialog is the parent of every widget and deletes them with itself. The order in which
    // they are made is also Qt's default tab order.
    CurrentLabel = new QLabel(this);
    CurrentLabel->setObjectName(QStringLiteral("CurrentLabel"));
    BestLabel = new QLabel(this);
    BestLabel->setObjectName(QStringLiteral("BestLabel"));
    CurrentList = MakeOrderList(this, "CurrentList", TextId::SpokenBestCurrentList);
    BestList = MakeOrderList(this, "BestList", TextId::SpokenBestFoundList);
    OrdersLabel = new QLabel(this);
    OrdersLabel->setObjectName(QStringLiteral("OrdersLabel"));
    OrdersLabel->setWordWrap(true);
    ApplyButton = new QPushButton(this);
    SetCaption(*ApplyButton, CaptionKind::Text, TextId::BestApply, Lang::Hu);
    ApplyButton->setObjectName(QStringLiteral("ApplyButton"));
    // Gets no caption here, because ShowOrders chooses between closing and cancelling each time.
    CancelButton = new QPushButton(this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ApplyButton);
    buttons->addWidget(CancelButton);
    auto* grid = new QGridLayout(this);
    grid->addWidget(CurrentLabel, 0, 0);
    grid->addWidget(BestLabel, 0, 1);
    grid->addWidget(CurrentList, 1, 0);
    grid->addWidget(BestList, 1, 1);
    grid->addWidget(OrdersLabel, 2, 0, 1, 2);
    grid->addLayout(buttons, 3, 0, 1, 2);

    connect(ApplyButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TBestOrderBox::ShowOrders(const Session& session, Lang lang) {
    ShowCaptions(*this, lang);
    // Stored before the view is built from it, so Best() returns the very order on display.
    m_best = session.FindBest();
    const BestOrderView view = ViewBestOrder(session, m_best, lang);
    const bool unchanged = view.unchanged;
    ShowLines(*CurrentList, view.present);
    ShowLines(*BestList, view.best);
    CurrentLabel->setText(UiString(view.presentCaption));
    BestLabel->setText(UiString(view.bestCaption));
    OrdersLabel->setText(UiString(view.ordersCaption));
    // An order that is best already has nothing to apply: the box only closes.
    BestLabel->setVisible(!unchanged);
    // Visibility is set both ways, since an earlier request may have left these widgets hidden.
    BestList->setVisible(!unchanged);
    ApplyButton->setVisible(!unchanged);
    SetCaption(*CancelButton, CaptionKind::Text, unchanged ? TextId::BestClose : TextId::BestCancel,
               lang);
    QPushButton* chosen = unchanged ? CancelButton : ApplyButton;
    (unchanged ? ApplyButton : CancelButton)->setDefault(false);
    // The other button has given up the default first, so Enter presses the chosen one even if the
    // last request chose differently. The focus goes to the same button, which is visible in
    // either case.
    chosen->setDefault(true);
    chosen->setFocus();
    // Comes last, because the size needed depends on the texts and on which widgets are shown.
    adjustSize();
}

} // namespace tesmarin::ui
