// The windows' colours and caption fonts by name: each look is written down
// once here, and the frames and the windows' placement tables refer to it.
#pragma once

#include <QColor>

class QFont;
class QWidget;

namespace tesmarin::ui {

/// The surfaces' colours, named as the desktop palette the windows were drawn with names them.
namespace colours {
inline constexpr QColor MoneyGreen{192, 220, 192};      ///< the editor frame, Moskar's window
inline constexpr QColor InactiveCaption{191, 205, 219}; ///< Varnel's window
inline constexpr QColor ChartYellow{255, 255, 128};     ///< the chart frame (8454143)
inline constexpr QColor ButtonFace{240, 240, 240};      ///< grid lines, read-only memos
inline constexpr QColor ReadOnlyText{72, 72, 72};       ///< text of a memo the student cannot edit
inline constexpr QColor GreyedCaption{118, 128, 118};   ///< a caption greyed, yet readable
inline constexpr QColor WarningText{176, 0, 0};         ///< a message that warns: dark red
inline constexpr QColor SelectedCell{204, 224, 255};    ///< chart cells selected for a copy
} // namespace colours

/// A caption font of the windows' family: its pixel size before scaling and its weight.
struct FontSize {
    int pixels;
    bool bold;
};

namespace fonts {
inline constexpr FontSize Window{13, false};     ///< the main window's own font
inline constexpr FontSize Caption{15, true};     ///< labels and buttons, "Lépés", "Pipe típus"
inline constexpr FontSize Program{17, true};     ///< the instruction and the program memo
inline constexpr FontSize Memo{17, false};       ///< the dependency memo and the forwarding log
inline constexpr FontSize Grid{17, true};        ///< the clock row, the chart, the number column
inline constexpr FontSize Title{18, true};       ///< the chart frame's titles
inline constexpr FontSize ClearButton{17, true}; ///< "Eredmény törlése" and "Mindent töröl"
} // namespace fonts

/// Fills the widget's background with the colour.
void PaintBackground(QWidget& widget, const QColor& colour);

/// The font of that size in the captions' family (UiFontFamily()).
QFont UiFont(FontSize size);

} // namespace tesmarin::ui
