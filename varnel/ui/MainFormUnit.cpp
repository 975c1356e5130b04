#include "MainFormUnit.h"

#include "chartview/MidFrameUnit.h"
#include "chartview/PipePicture.h"
#include "editor/TopFrameUnit.h"
#include "widgets/ChoiceList.h"
#include "widgets/FormScaling.h"
#include "widgets/UiTexts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace tesmarin::varnel {
namespace {

namespace uit = ui::texts;

const QString SimplePictureName = QStringLiteral("Simple5Stage.BMP");
const QString SplitPictureName = QStringLiteral("SharedIFStage.BMP");

ui::MainFormLayout VarnelLayout() {
    ui::MainFormLayout layout;
    layout.clientSize = {1278, 733};
    layout.background = QColor(191, 205, 219); // clInactiveCaption
    layout.topFrame = {0, 0, 1280, 281};
    layout.pipeImage = {97, 287, 1017, 95};
    layout.midFrame = {0, 383, 1280, 353};
    layout.pipeDelButton = {97, 686, 161, 33};
    layout.deleteAllButton = {264, 686, 153, 33};
    layout.centrePicture = true;
    return layout;
}

// The editor frame and the chart frame as this window places them.
void PlaceFrames(ui::TTopFrame& top, ui::TMidFrame& mid) {
    ui::Place(top.Label6, 378, 34);
    ui::Place(top.Label7, 776, 32);
    ui::SetTop(top.Label8, 247);
    ui::SetTop(top.Label9, 247);
    ui::Place(top.Label10, 235, 247);
    ui::Place(top.NewButton, 21, 201);
    ui::Place(top.InsertButton, 105, 201);
    ui::Place(top.DeleteButton, 207, 201);
    ui::SetLeft(top.InstrEdit, 17);
    top.ProgramMemo->setGeometry(319, 75, 362, 190);
    top.ProgramMemo->setFont(ui::UiFont(17, true));
    top.DataDeps->setGeometry(711, 75, 548, 190);
    top.DataDeps->setFont(ui::UiFont(17, false));
    top.DataDepsButton->setGeometry(943, 28, 122, top.DataDepsButton->height());
    ui::Place(top.LoadButton, 455, 30);
    ui::Place(top.SaveButton, 567, 30);
    top.ToMoveBox->setGeometry(89, 242, top.ToMoveBox->width(), 33);
    top.WhereToBox->setGeometry(172, 242, top.WhereToBox->width(), 33);
    top.ForwardingBox->setChecked(true);

    ui::Place(mid.Label1, 455, 3);
    ui::Place(mid.Label2, 17, 28);
    mid.ClockGrid->setGeometry(117, 24, mid.ClockGrid->width(), 32);
    ui::Place(mid.InstrGrid_1, 117, 62);
    ui::Place(mid.INumGrid, 40, 62);
    ui::Place(mid.StepButton, 14, 304);
    mid.FwdMemo->setGeometry(810, 265, mid.FwdMemo->width(), 85);
}

} // namespace

TMainForm::TMainForm(VarnelSession& session, MessageSink& messages, const ui::FormOptions& options)
    : TMainFormBase(session, messages, options, VarnelLayout()), m_varnel(session) {
    move(0, 0);
    PlaceFrames(*TopFrame, *MidFrame);

    PipeTypeGroup = new QGroupBox(QString::fromUtf8(uit::PipeType), this);
    PipeTypeGroup->setObjectName(QStringLiteral("PipeTypeGroup"));
    PipeTypeGroup->setFont(ui::UiFont(15, true));
    PipeTypeGroup->setGeometry(440, 675, 225, 50);
    auto* columns = new QHBoxLayout(PipeTypeGroup);
    columns->setContentsMargins(8, 0, 8, 2);
    m_pipeItems = new QButtonGroup(PipeTypeGroup);
    int id = 0;
    for (const char* caption : {uit::SimplePipe, uit::SplitFetchPipe}) {
        auto* item = new QRadioButton(QString::fromUtf8(caption), PipeTypeGroup);
        item->setAccessibleName(item->text());
        columns->addWidget(item);
        m_pipeItems->addButton(item, id++);
    }
    m_pipeItems->button(0)->setChecked(true);
    PipeTypeGroup->setAccessibleName(PipeTypeGroup->title());
    ui::ChainTabOrder({DeleteAllButton, m_pipeItems->button(0), m_pipeItems->button(1)});
    connect(m_pipeItems, &QButtonGroup::idClicked, this, &TMainForm::PipeTypeGroupClick);

    // The split pipe's picture is read when that pipe is first chosen; now
    // it is only looked for.
    m_simplePicture = LoadPicture(SimplePictureName);
    PictureAvailable(SplitPictureName);
    PipeImage->SetPicture(PictureOf(m_varnel.Pipe()));

    MidFrame->SetChartWidth(1100, 55);
    FitTexts();
    RefreshViews();
}

void TMainForm::PipeTypeGroupClick() {
    const PipeKind pipe =
        m_pipeItems->checkedId() == 1 ? PipeKind::SplitFetchPipe : PipeKind::SimplePipe;
    if (pipe == m_varnel.Pipe())
        return;
    m_varnel.SetPipeType(pipe);
    TopFrame->InstrEdit->clear();
    PipeImage->SetPicture(PictureOf(pipe));
    RefreshViews();
}

void TMainForm::FitTexts() {
    TMainFormBase::FitTexts();
    ui::FitToText(*PipeTypeGroup);
    ui::KeepRowApart({DeleteAllButton, PipeTypeGroup}, 6);
}

const QImage& TMainForm::PictureOf(PipeKind pipe) {
    switch (pipe) {
    case PipeKind::SimplePipe:
        return m_simplePicture;
    case PipeKind::SplitFetchPipe:
        if (m_splitPicture.isNull())
            m_splitPicture = LoadPicture(SplitPictureName);
        return m_splitPicture;
    }
    return m_simplePicture;
}

} // namespace tesmarin::varnel
