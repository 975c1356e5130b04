#include "MainFormUnit.h"

#include "chartview/MidFrameUnit.h"
#include "chartview/PipePicture.h"
#include "editor/TopFrameUnit.h"
#include "widgets/ChoiceList.h"
#include "widgets/FormScaling.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace tesmarin::moskar {
namespace {

ui::MainFormLayout MoskarLayout() {
    ui::MainFormLayout layout;
    layout.clientSize = {1272, 729};
    layout.background = QColor(192, 220, 192); // clMoneyGreen
    layout.topFrame = {0, 6, 1273, 222};
    layout.pipeImage = {113, 234, 1072, 142};
    layout.midFrame = {0, 378, 1273, 353};
    layout.pipeDelButton = {104, 666, 161, 33};
    layout.deleteAllButton = {289, 666, 153, 33};
    layout.centrePicture = false;
    layout.centreWindow = true;
    return layout;
}

// The editor frame and the chart frame as this window places them.
void PlaceFrames(ui::TTopFrame& top, ui::TMidFrame& mid) {
    ui::SetLeft(top.Label6, 378);
    ui::Place(top.Label7, 848, 5);
    ui::Place(top.Label8, 18, 198);
    ui::SetTop(top.Label9, 198);
    ui::SetTop(top.Label10, 198);
    ui::SetLeft(top.InsertButton, 105);
    ui::SetLeft(top.DeleteButton, 207);
    ui::SetLeft(top.InstrEdit, 18);
    ui::SetLeft(top.ProgramMemo, 399);
    top.ProgramMemo->setFont(ui::UiFont(17, true));
    top.DataDeps->setGeometry(788, 35, 461, top.DataDeps->height());
    top.DataDeps->setFont(ui::UiFont(17, false));
    ui::SetLeft(top.DataDepsButton, 984);
    ui::SetWidth(top.DataDepsButton, 122);
    ui::SetLeft(top.LoadButton, 448);
    ui::SetLeft(top.SaveButton, 527);
    ui::Place(top.ToMoveBox, 89, 194);
    ui::SetTop(top.WhereToBox, 194);

    ui::Place(mid.Label1, 543, 4);
    ui::SetLeft(mid.Label2, 5);
    ui::SetLeft(mid.ClockGrid, 113);
    ui::SetLeft(mid.InstrGrid_1, 113);
    ui::SetLeft(mid.INumGrid, 26);
    ui::Place(mid.StepButton, 13, 289);
    ui::SetLeft(mid.FwdMemo, 762);
    ui::SetHeight(mid.FwdMemo, 85);
}

} // namespace

TMainForm::TMainForm(MoskarSession& session, MessageSink& messages, const ui::FormOptions& options)
    : TMainFormBase(session, messages, options, MoskarLayout()) {
    PlaceFrames(*TopFrame, *MidFrame);
    PipeImage->SetPicture(LoadPicture(QStringLiteral("MultipleExStages.BMP")));
    MidFrame->SetChartWidth(1100, 55);
    FitTexts();
    RefreshViews();
}

} // namespace tesmarin::moskar
