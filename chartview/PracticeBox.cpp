/*
 * Builds the dialog that asks which kind of practice to start. The constructor makes the widgets
 * and wires the button box to accept and reject; Prepare then sets the language and the
 * preselected choice, and Chosen reads the choice back. A button's index in Choices is the numeric
 * value of its AskKind, and both methods cast on that basis.
 */
#include "PracticeBox.h"

#include "widgets/Captions.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tesmarin::ui {

TPracticeBox::TPracticeBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PracticeBox"));
    SetCaption(*this, CaptionKind::Title, TextId::PracticeTitle, Lang::Hu);
    auto* layout = new QVBoxLayout(this);
    Question = new QLabel(this);
    SetCaption(*Question, CaptionKind::Text, TextId::PracticeQuestion, Lang::Hu);
    layout->addWidget(Question);
    // Must stay in AskKind order, because the loop index becomes the kind; too few entries would
    // still compile.
    constexpr std::array<TextId, AskKindCount> captions = {
        TextId::PracticeAskChart, TextId::PracticeAskStep, TextId::PracticeAskFigures,
        TextId::PracticeAskDeps, TextId::PracticeAskOrder};
    for (std::size_t k = 0; k < captions.size(); ++k) {
        Choices[k] = new QRadioButton(this);
        SetCaption(*Choices[k], CaptionKind::Text, captions[k], Lang::Hu);
        layout->addWidget(Choices[k]);
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* start = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    start->setObjectName(QStringLiteral("StartButton"));
    SetCaption(*start, CaptionKind::Text, TextId::PracticeStart, Lang::Hu);
    start->setDefault(true);
    QPushButton* cancel = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    SetCaption(*cancel, CaptionKind::Text, TextId::BestCancel, Lang::Hu);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TPracticeBox::Prepare(AskKind chosen, Lang lang) {
    ShowCaptions(*this, lang);
    // Radio buttons of one parent exclude each other, so this also clears the choice left from the
    // last showing.
    Choices[static_cast<std::size_t>(chosen)]->setChecked(true);
    Choices[static_cast<std::size_t>(chosen)]->setFocus();
}

AskKind TPracticeBox::Chosen() const {
    for (std::size_t k = 0; k < Choices.size(); ++k)
        if (Choices[k]->isChecked())
            return static_cast<AskKind>(k);
    // Reached when no button is checked, as before the first Prepare.
    return AskKind::Chart;
}

} // namespace tesmarin::ui
