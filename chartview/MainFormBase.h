// What both programs' main windows share: the editor frame on top, the
// pipeline picture, the chart frame below and the two clear buttons; the
// adaptation to the screen when the window is first shown; the redraw of both
// frames after every click. Each program's TMainForm places these from its own
// table and adds what only it has.
#pragma once

#include "model/MessageSink.h"
#include "session/Session.h"
#include "widgets/FileNameChooser.h"

#include <QColor>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QWidget>
#include <memory>

class QPushButton;

namespace tesmarin::ui {

class TMidFrame;
class TPipePicture;
class TTopFrame;

/// What a window is given besides its session and the message box.
struct FormOptions {
    FileNameChooser* files = nullptr; ///< the open and save dialogs when null
    QStringList pictureDirs;          ///< StandardPictureDirs() when empty
};

/// A window's own look and the places of its parts, before scaling.
struct MainFormLayout {
    QSize clientSize;
    QColor background;
    QRect topFrame;
    QRect pipeImage;
    QRect midFrame;
    QRect pipeDelButton;
    QRect deleteAllButton;
    bool centrePicture = false; ///< centre the picture across the window when shown
    bool centreWindow = false;  ///< place the window in the middle of the screen when shown
};

class TMainFormBase : public QWidget {
    Q_OBJECT
public:
    /// False when a picture could not be read: the box has been shown and the
    /// program ends without showing the window.
    bool PicturesFound() const { return m_picturesFound; }

    void PipeDelButtonClick();
    void DeleteAllButtonClick();
    /// Scales the window to the screen and sizes the clock row and the chart.
    void FormShow();
    /// Redraws both frames from the session.
    void RefreshViews();

    TTopFrame* TopFrame;
    TPipePicture* PipeImage;
    TMidFrame* MidFrame;
    QPushButton* PipeDelButton;
    QPushButton* DeleteAllButton;

protected:
    TMainFormBase(Session& session, MessageSink& messages, const FormOptions& options,
                  const MainFormLayout& layout);

    /// The picture of that name; on failure shows the box and marks the window unusable.
    QImage LoadPicture(const QString& fileName);
    /// Whether a picture of that name is there to load later; if not, as LoadPicture fails.
    bool PictureAvailable(const QString& fileName);
    /// Widens what would cut a caption, in both frames and in the window.
    virtual void FitTexts();
    void showEvent(QShowEvent* event) override;

    Session& m_session;
    MessageSink& m_messages;

private:
    /// Shows the box for the first picture that cannot be read.
    void PictureMissing(const QString& fileName);

    std::unique_ptr<FileNameChooser> m_dialogs; ///< the dialogs, unless the caller gave a chooser
    QStringList m_pictureDirs;
    bool m_centrePicture;
    bool m_centreWindow;
    bool m_picturesFound = true;
    bool m_shown = false;
};

/// Places a control (moves it, leaving its size).
void Place(QWidget* control, int left, int top);
void SetLeft(QWidget* control, int left);
void SetTop(QWidget* control, int top);
void SetWidth(QWidget* control, int width);
void SetHeight(QWidget* control, int height);

} // namespace tesmarin::ui
