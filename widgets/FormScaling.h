// How a window adapts to the screen when it is first shown: the whole window
// grows or shrinks by the ratio of the screen's width to a divisor derived
// from the screen's dots per inch, and the clock row and the chart then take
// the window's width less a margin on each side. Also the fitting that keeps
// every caption whole where a font runs wider than the window was drawn for.
#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <utility>
#include <vector>

class QWidget;

namespace tesmarin::ui {

/// The divisor of the scaling: the integer part of dpi × 1920 × (1/120 as a
/// double), in extended precision, which falls just below 16 × dpi:
/// 1535 at 96 dots per inch, 1919 at 120.
int ScalingDivisor(int dotsPerInch);

/// A length scaled by num/den, rounded to the nearest pixel (halves away from zero).
int ScaleLength(int length, int num, int den);

/// The margin left on each side of the clock row and the chart: (w1 / w0) × 90
/// computed in floating point and truncated, w0 and w1 the window's width
/// before and after scaling.
int GridMargin(int widthBefore, int widthAfter);

/// Width of the clock row and the chart in a window widthAfter wide.
int GridWidth(int widthAfter, int margin);

/// Width of each of the `columns` columns of a grid gridWidth wide.
int ColumnWidth(int gridWidth, int columns);

/// The least thickness of the chart's scroll bar, and the least length of a
/// scroll bar's handle where the bar is long enough, in pixels on the screen
/// however far the window is scaled down: what a mouse can grab.
inline constexpr int GrabbableBarThickness = 16;
inline constexpr int GrabbableHandleLength = 40;

/// The family of every caption: Tahoma where installed, otherwise DejaVu Sans.
QString UiFontFamily();

/// Moves and resizes every placed control under root (a control with an
/// object name of its own) and scales the pixel size of every font set on one.
/// Qt's own inner widgets (viewports, scroll bars) follow their owners.
void ScaleWidgetTree(QWidget& root, int num, int den);

/// Gives root and every widget inside it check marks, radio buttons and
/// scroll bars grown or shrunk by num/den, as the rest of the window is;
/// the style that draws them belongs to root.
void ScaleIndicators(QWidget& root, int num, int den);

/// Widens (and heightens) a caption-carrying control so its text is not cut.
void FitToText(QWidget& control);

/// Controls read left to right as one row, maybe across frames: each starts
/// at least gap pixels after the end of the one before it, where a widened
/// caption pushes it on.
void KeepRowApart(const std::vector<QWidget*>& row, int gap);

/// A caption above a control (both in one frame) ends where the control
/// begins: it rises as far as its frame allows, then gives up height.
void KeepAbove(QWidget& caption, const QWidget& below);

/// Where every placed control under a window was and how large the window
/// was: what fitting the captions starts from each time they change.
struct SavedPlaces {
    QSize windowSize;
    std::vector<std::pair<QPointer<QWidget>, QRect>> places;
};

/// The places of every placed control under root (not those a layout
/// places, nor windows of their own) and root's size.
SavedPlaces SavePlaces(QWidget& root);

/// Puts root and its controls back where SavePlaces found them.
void RestorePlaces(QWidget& root, const SavedPlaces& saved);

/// Brings every control in root (and in the frames inside it) back inside
/// the window where scaling and fitting pushed it past an edge: it is
/// shortened while what it shows stays whole, then moved.
void KeepInsideWindow(QWidget& root);

} // namespace tesmarin::ui
