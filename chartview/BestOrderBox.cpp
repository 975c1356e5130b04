#include "BestOrderBox.h"

#include "chart/Explain.h"
#include "model/Parser.h"
#include "model/TextCodec.h"
#include "model/TextFormat.h"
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
    list->setFocusPolicy(Qt::TabFocus);
    // Room for the longest program and no more.
    const int rows = MaxInstructions * (list->fontMetrics().lineSpacing() + 2);
    list->setFixedHeight(rows + 2 * list->frameWidth() + 4);
    return list;
}

/// The program's lines in `order`, each numbered by its row in that order.
void ShowLines(QListWidget& list, const ProgramStore& store, std::span<const int> order) {
    list.clear();
    for (std::size_t k = 0; k < order.size(); ++k) {
        const InstrRecord& instr = store.Slot(order[k]);
        list.addItem(UiString(Latin1ToUtf8(NumberPart(static_cast<int>(k) + 1) + instr.text)));
    }
}

} // namespace

TBestOrderBox::TBestOrderBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("BestOrderBox"));
    SetCaption(*this, CaptionKind::Title, TextId::BestTitle, Lang::Hu);
    setModal(true);
    // The box takes the main window's scaled font.
    setAttribute(Qt::WA_WindowPropagation);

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
    m_best = session.FindBest();
    const ProgramStore& store = session.Store();
    const bool unchanged = m_best.Unchanged();
    ShowLines(*CurrentList, store, session.PresentOrder());
    ShowLines(*BestList, store, m_best.order);
    const std::string before = FigureText(m_best.cyclesBefore, lang);
    CurrentLabel->setText(UiString(
        FormatText(Text(unchanged ? TextId::BestAlready : TextId::BestCurrent, lang), {before})));
    BestLabel->setText(UiString(
        FormatText(Text(TextId::BestFound, lang), {FigureText(m_best.cyclesAfter, lang)})));
    OrdersLabel->setText(
        UiString(FormatText(Text(TextId::BestOrders, lang), {std::to_string(m_best.orders)})));
    // An order that is best already has nothing to apply: the box only closes.
    BestLabel->setVisible(!unchanged);
    BestList->setVisible(!unchanged);
    ApplyButton->setVisible(!unchanged);
    SetCaption(*CancelButton, CaptionKind::Text, unchanged ? TextId::BestClose : TextId::BestCancel,
               lang);
    QPushButton* chosen = unchanged ? CancelButton : ApplyButton;
    (unchanged ? ApplyButton : CancelButton)->setDefault(false);
    chosen->setDefault(true);
    chosen->setFocus();
    adjustSize();
}

} // namespace tesmarin::ui
