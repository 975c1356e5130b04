// "Gyakorlás ezzel a programmal…": the small box that asks what the student
// practises with the program in the window: the whole chart, step by step,
// the figures, the dependencies or the order. Made the first time it is asked
// for.
#pragma once

#include "exercise/Exercise.h"

#include <QDialog>
#include <array>

class QLabel;
class QRadioButton;

namespace tesmarin::ui {

class TPracticeBox : public QDialog {
    Q_OBJECT
public:
    explicit TPracticeBox(QWidget* parent);

    /// Captions in `lang`, with `chosen` checked.
    void Prepare(AskKind chosen, Lang lang);
    /// The kind checked.
    AskKind Chosen() const;

    QLabel* Question;
    /// One choice per kind, in AskKind order.
    std::array<QRadioButton*, AskKindCount> Choices{};
};

} // namespace tesmarin::ui
