// The windows' push buttons: a caption in one of the named fonts, a name a
// screen reader says, and pressed by Enter as well as Space while focused,
// as students used to this kind of program expect.
#pragma once

#include "Look.h"
#include "model/Texts.h"

#include <QRect>

class QPushButton;
class QWidget;

namespace tesmarin::ui {

/// A button named `name` with the caption (UTF-8) at `place`, in Hungarian
/// until its window shows its captions in another language.
QPushButton* MakePushButton(QWidget* parent, const char* name, TextId caption, FontSize font,
                            QRect place);

} // namespace tesmarin::ui
