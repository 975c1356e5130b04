/*
 * Keeps text ids as dynamic properties on the controls themselves, one property per caption kind,
 * so no separate table has to follow controls as they come and go. SetCaption stores an id and
 * shows its text at once. ShowCaptions later walks the object tree, reads the ids back and shows
 * them through the same Show function.
 */
#include "Captions.h"

#include "UiText.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QVariant>
#include <QWidget>

namespace tesmarin::ui {
namespace {

// A kind left out of this list would still be shown by SetCaption, but ShowCaptions would never
// change its language.
constexpr CaptionKind CaptionKinds[] = {CaptionKind::Text, CaptionKind::ToolTip,
                                        CaptionKind::Spoken, CaptionKind::Title};

/// The property under which a control keeps the id of that text.
const char* PropertyOf(CaptionKind kind) {
    switch (kind) {
    case CaptionKind::Text:
        return "captionText";
    case CaptionKind::ToolTip:
        return "captionToolTip";
    case CaptionKind::Spoken:
        return "captionSpoken";
    case CaptionKind::Title:
        return "captionTitle";
    }
    return "captionText";
}

void ShowText(QObject& target, const QString& text) {
    // These classes share no base with a text setter, so each is tried in turn; a target of
    // another class stays unchanged.
    if (auto* label = qobject_cast<QLabel*>(&target))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(&target))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(&target))
        group->setTitle(text);
    // A menu shows its title through the entry that opens it.
    else if (auto* menu = qobject_cast<QMenu*>(&target))
        menu->setTitle(text);
    else if (auto* action = qobject_cast<QAction*>(&target))
        action->setText(text);
}

void Show(QObject& target, CaptionKind kind, const QString& text) {
    auto* widget = qobject_cast<QWidget*>(&target);
    switch (kind) {
    case CaptionKind::Text:
        ShowText(target, text);
        return;
    case CaptionKind::ToolTip:
        // A QAction is not a QWidget, so it needs its own branch here; spoken names and window
        // titles skip it.
        if (widget)
            widget->setToolTip(text);
        else if (auto* action = qobject_cast<QAction*>(&target))
            action->setToolTip(text);
        return;
    case CaptionKind::Spoken:
        if (widget)
            widget->setAccessibleName(text);
        return;
    case CaptionKind::Title:
        if (widget)
            widget->setWindowTitle(text);
        return;
    }
}

void ShowOwnCaptions(QObject& target, Lang lang) {
    for (const CaptionKind kind : CaptionKinds) {
        // A property never set reads as an invalid QVariant. Testing validity rather than the
        // number lets an id of 0 count as a caption.
        const QVariant id = target.property(PropertyOf(kind));
        if (id.isValid())
            Show(target, kind, UiText(static_cast<TextId>(id.toInt()), lang));
    }
}

} // namespace

void SetCaption(QObject& target, CaptionKind kind, TextId id, Lang lang) {
    target.setProperty(PropertyOf(kind), static_cast<int>(id));
    Show(target, kind, UiText(id, lang));
}

void ShowCaptions(QObject& root, Lang lang) {
    ShowOwnCaptions(root, lang);
    // The search is recursive but leaves out the root, which is why the root is handled first.
    for (QObject* owned : root.findChildren<QObject*>())
        ShowOwnCaptions(*owned, lang);
}

} // namespace tesmarin::ui
