/*
 * Builds the main window on the shared form base, giving it a fixed layout and a two-way choice of
 * pipe type. A newly checked radio button leads to the handler, which compares the choice with the
 * session's pipe, obtains the picture, and only then switches the session and redraws. The session
 * holds the pipe in force; the radio buttons follow it and are set back when a picture is not
 * available. The pictures are kept in the form, so returning to a pipe reads no file again.
 */
#include "MainFormUnit.h"

#include "chart/PictureFiles.h"
#include "chartview/MidFrameUnit.h"
#include "chartview/PipePicture.h"
#include "editor/TopFrameUnit.h"
#include "widgets/Captions.h"
#include "widgets/FormScaling.h"
#include "widgets/UiText.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace tesmarin::varnel {
namespace {

// Where Varnel's window differs from the frames' own layout.
constexpr ui::ControlPlace TopFrameChanges[] = {
    {.name = "Label6", .top = 34},
    {.name = "Label7", .left = 776, .top = 32},
    {.name = "Label8", .top = 247},
    {.name = "Label9", .top = 247},
    {.name = "Label10", .top = 247},
    {.name = "NewButton", .top = 201},
    {.name = "InsertButton", .top = 201},
    {.name = "DeleteButton", .top = 201},
    {.name = "InstrEdit", .left = 17},
    {.name = "ProgramMemo", .left = 319, .top = 75, .height = 190},
    {.name = "DataDeps", .left = 711, .top = 75, .width = 548, .height = 190},
    {.name = "DataDepsButton", .left = 943, .top = 28},
    {.name = "LoadButton", .left = 455, .top = 30},
    {.name = "SaveButton", .left = 567, .top = 30},
    {.name = "ToMoveBox", .top = 242, .height = 33},
    {.name = "WhereToBox", .top = 242, .height = 33},
};

constexpr ui::ControlPlace MidFrameChanges[] = {
    {.name = "Label1", .left = 455},
    {.name = "ClockGrid", .left = 117},
    {.name = "InstrGrid_1", .left = 117},
    {.name = "INumGrid", .left = 40},
    {.name = "StepButton", .left = 14, .top = 304},
    {.name = "FwdMemo", .left = 810},
};

// "Pipe típus" along the bottom edge, beside the clear buttons.
constexpr QRect PipeTypePlace{440, 675, 225, 50};

// The clear buttons at top 686 fall inside the chart frame's rectangle, which spans 383 to 383 +
// 353 = 736, so moving or enlarging either affects the other.
ui::MainFormLayout VarnelLayout() {
    return {
        .clientSize = {1278, 733},
        .background = ui::colours::InactiveCaption,
        .topFrame = {0, 0, 1280, 281},
        .pipeImage = {97, 287, 1017, 95},
        .midFrame = {0, 383, 1280, 353},
        .pipeDelButton = {97, 686, 161, 33},
        .deleteAllButton = {264, 686, 153, 33},
        .topFrameChanges = TopFrameChanges,
        .midFrameChanges = MidFrameChanges,
        .windowPlace = ui::WindowPlaceKind::TopLeft,
        .centrePicture = true,
    };
}

} // namespace

TMainForm::TMainForm(VarnelSession& session, MessageSink& messages, const ui::FormOptions& options)
    : TMainFormBase(session, messages, options, VarnelLayout()), m_varnel(session) {
    PipeTypeGroup = new QGroupBox(this);
    ui::SetCaption(*PipeTypeGroup, ui::CaptionKind::Text, TextId::PipeType, Lang::Hu);
    ui::SetCaption(*PipeTypeGroup, ui::CaptionKind::Spoken, TextId::PipeType, Lang::Hu);
    PipeTypeGroup->setObjectName(QStringLiteral("PipeTypeGroup"));
    PipeTypeGroup->setFont(ui::UiFont(ui::fonts::Caption));
    PipeTypeGroup->setGeometry(PipeTypePlace);
    auto* columns = new QHBoxLayout(PipeTypeGroup);
    columns->setContentsMargins(8, 0, 8, 2);
    m_pipeItems = new QButtonGroup(PipeTypeGroup);
    // Ids follow the order of the caption list, simple pipe 0 and split fetch 1. The click handler
    // and PipeItemOf rely on the same numbers, so reordering the list means changing all three.
    int id = 0;
    for (const TextId caption : {TextId::SimplePipe, TextId::SplitFetchPipe}) {
        auto* item = new QRadioButton(PipeTypeGroup);
        ui::SetCaption(*item, ui::CaptionKind::Text, caption, Lang::Hu);
        ui::SetCaption(*item, ui::CaptionKind::Spoken, caption, Lang::Hu);
        columns->addWidget(item);
        m_pipeItems->addButton(item, id++);
    }
    // Checked before the signal is connected, so this first choice does not run the handler while
    // the pictures are still unread.
    m_pipeItems->button(0)->setChecked(true);
    ui::ChainTabOrder({DeleteAllButton, m_pipeItems->button(0), m_pipeItems->button(1)});
    // Every change of the choice, a screen reader's toggle included, not only a click.
    connect(m_pipeItems, &QButtonGroup::idToggled, this, [this](int /*item*/, bool chosen) {
        // The group is exclusive, so one change emits two toggles, one for the button released and
        // one for the button chosen. Acting on the second alone runs the switch once.
        if (chosen)
            PipeTypeGroupClick();
    });

    // The split pipe's picture is read only when that pipe is chosen.
    m_simplePicture = ReadStartPicture(QString::fromLatin1(pictures::Simple5Stage));
    PipeImage->SetPicture(m_simplePicture);

    ShowLanguage(Language());
}

void TMainForm::PipeTypeGroupClick() {
    const PipeKind pipe =
        m_pipeItems->checkedId() == 1 ? PipeKind::SplitFetchPipe : PipeKind::SimplePipe;
    // Also ends the nested call made when a failed choice is set back below: by then the checked
    // item matches the session's pipe again.
    if (pipe == m_varnel.Pipe())
        return;
    StartCommand();
    // The picture comes first: a pipe whose picture cannot be read is not
    // chosen, and the program, the chart and the picture stay as they were.
    const QImage* picture = PictureOf(pipe);
    if (!picture) {
        // Setting the old item emits idToggled and re-enters this method, which returns at the
        // comparison above. With the simple pipe in force and no split picture, item 0 is checked
        // again and the session is untouched.
        m_pipeItems->button(PipeItemOf(m_varnel.Pipe()))->setChecked(true);
        return;
    }
    // The program and the instruction being typed stay; the run and its
    // analysis are cleared, so "Lépés" waits for a fresh "Meghatároz".
    m_varnel.SetPipeType(pipe);
    PipeImage->SetPicture(*picture);
    // Comes after the session has its new pipe, so the views are redrawn from the cleared run.
    RefreshViews();
}

void TMainForm::FitTexts() {
    TMainFormBase::FitTexts();
    ui::FitToText(*PipeTypeGroup);
}

void TMainForm::KeepControlsApart() {
    TMainFormBase::KeepControlsApart();
    // As laid out, the button ends at 264 + 153 = 417 and the group starts at 440, a gap of 23
    // that longer captions can use up.
    ui::KeepRowApart({DeleteAllButton, PipeTypeGroup}, 6);
}

int TMainForm::PipeItemOf(PipeKind pipe) {
    switch (pipe) {
    case PipeKind::SimplePipe:
        return 0;
    case PipeKind::SplitFetchPipe:
        return 1;
    }
    return 0;
}

// The pointer refers to a member image, so the form keeps ownership and callers must not delete
// it.
const QImage* TMainForm::PictureOf(PipeKind pipe) {
    switch (pipe) {
    case PipeKind::SimplePipe:
        return &m_simplePicture;
    case PipeKind::SplitFetchPipe:
        // A failed read leaves the image null, so the next choice of this pipe tries the file
        // again; a successful one is reused.
        if (m_splitPicture.isNull())
            m_splitPicture = ReadPictureFile(QString::fromLatin1(pictures::SharedIFStage));
        return m_splitPicture.isNull() ? nullptr : &m_splitPicture;
    }
    return nullptr;
}

} // namespace tesmarin::varnel
