// A window's captions as catalogue texts: each control remembers which text
// fills its caption, tool tip, spoken name or title, so that the whole window
// can be shown again in the other language at once.
#pragma once

#include "model/Texts.h"

#include <cstdint>

class QObject;

namespace tesmarin::ui {

/// Which of a control's texts a catalogue text fills.
enum class CaptionKind : std::uint8_t {
    Text,    ///< a label's or a button's text, an entry's text, a menu's or a group's title
    ToolTip, ///< the tool tip
    Spoken,  ///< the accessible name a screen reader says
    Title,   ///< a window's title
};

/// Shows `id` in `lang` as that text of `target` (a widget, a menu entry)
/// and remembers it for ShowCaptions.
void SetCaption(QObject& target, CaptionKind kind, TextId id, Lang lang);

/// Shows every remembered caption of `root` and of everything it owns in `lang`.
void ShowCaptions(QObject& root, Lang lang);

} // namespace tesmarin::ui
