/*
 * Builds the main window by handing the shared base form a fixed layout, in which two small tables
 * move single labels of the top and middle frames. Once the base is built, the constructor sets
 * the start picture and then the texts of the current language.
 */
#include "MainFormUnit.h"

#include "chart/PictureFiles.h"
#include "chartview/PipePicture.h"

namespace tesmarin::moskar {
namespace {

// Where Moskar's window differs from the frames' own layout.
constexpr ui::ControlPlace TopFrameChanges[] = {
    {.name = "Label7", .left = 848, .top = 5},
};

constexpr ui::ControlPlace MidFrameChanges[] = {
    {.name = "Label1", .left = 543, .top = 4},
    {.name = "Label2", .left = 5},
};

ui::MainFormLayout MoskarLayout() {
    return {
        .clientSize = {1272, 729},
        .background = ui::colours::MoneyGreen,
        .topFrame = {0, 6, 1273, 222},
        .pipeImage = {113, 234, 1072, 142},
        .midFrame = {0, 378, 1273, 353},
        .pipeDelButton = {104, 666, 161, 33},
        .deleteAllButton = {289, 666, 153, 33},
        .topFrameChanges = TopFrameChanges,
        .midFrameChanges = MidFrameChanges,
        .windowPlace = ui::WindowPlaceKind::Centre,
        .centrePicture = false,
    };
}

} // namespace

TMainForm::TMainForm(MoskarSession& session, MessageSink& messages, const ui::FormOptions& options)
    : TMainFormBase(session, messages, options, MoskarLayout()) {
    // The base constructor has already run here, so the inherited PipeImage can take its picture.
    PipeImage->SetPicture(ReadStartPicture(QString::fromLatin1(pictures::MultipleExStages)));
    ShowLanguage(Language());
}

} // namespace tesmarin::moskar
