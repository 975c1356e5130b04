#include "PushButton.h"

#include "Captions.h"

#include <QPushButton>

namespace tesmarin::ui {

QPushButton* MakePushButton(QWidget* parent, const char* name, TextId caption, FontSize font,
                            QRect place) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFont(UiFont(font));
    button->setGeometry(place);
    SetCaption(*button, CaptionKind::Text, caption, Lang::Hu);
    SetCaption(*button, CaptionKind::Spoken, caption, Lang::Hu);
    // Outside a dialog a Qt button takes only Space; an auto-default one also
    // answers Enter and Return. No button is the window's default, so Enter
    // presses the focused button and nothing else.
    button->setAutoDefault(true);
    return button;
}

} // namespace tesmarin::ui
