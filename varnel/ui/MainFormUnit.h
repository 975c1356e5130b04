// Varnel's window: the editor frame, the picture of the five-stage pipe, the
// chart frame, the two clear buttons and the choice of pipe type ("Pipe
// típus": the simple pipe or the one whose fetch is split over IF0 and IF1).
#pragma once

#include "chartview/MainFormBase.h"
#include "varnel/core/VarnelSession.h"

#include <QImage>

class QButtonGroup;
class QGroupBox;

namespace tesmarin::varnel {

class TMainForm : public ui::TMainFormBase {
    Q_OBJECT
public:
    TMainForm(VarnelSession& session, MessageSink& messages, const ui::FormOptions& options = {});

    /// "Pipe típus": clears the run and its analysis, keeping the program,
    /// and loads the chosen pipe and its picture.
    void PipeTypeGroupClick();

    QGroupBox* PipeTypeGroup;

protected:
    void FitTexts() override;
    void KeepControlsApart() override;
    /// The complete run's cycles with forwarding switched the other way.

private:
    /// The picture of a pipe type, read from its file the first time it is
    /// asked for; null when it cannot be read (the box has been shown).
    const QImage* PictureOf(PipeKind pipe);
    /// The item of "Pipe típus" that stands for a pipe type.
    static int PipeItemOf(PipeKind pipe);

    VarnelSession& m_varnel;
    QButtonGroup* m_pipeItems; ///< the group's items: 0 the simple pipe, 1 the split fetch
    QImage m_simplePicture;
    QImage m_splitPicture;
};

} // namespace tesmarin::varnel
