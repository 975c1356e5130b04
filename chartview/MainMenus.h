// The menu bar both programs' main windows have: its menus, their entries in
// order with their captions and shortcuts, and the separators between them.
// What an entry does is the window's to connect.
#pragma once

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace tesmarin::ui {

/// The bar and every entry a window's commands are connected to.
struct MainMenus {
    QMenuBar* MenuBar = nullptr;
    QAction* LoadAction = nullptr;
    QAction* SaveAction = nullptr;
    QAction* QuitAction = nullptr;
    QAction* DetermineAction = nullptr;
    QAction* StepAction = nullptr;
    QAction* StepBackAction = nullptr;
    QAction* RunToEndAction = nullptr;
    QAction* ClearResultAction = nullptr;
    QAction* ClearAllAction = nullptr;
    QAction* UndoAction = nullptr;
    QAction* BestOrderAction = nullptr;
    QAction* CompareAction = nullptr;
    QAction* PracticeThisAction = nullptr;
    QAction* OpenExerciseAction = nullptr;
    QAction* SaveExerciseAction = nullptr;
    QAction* CheckAction = nullptr;
    QAction* ShowSolutionAction = nullptr;
    QAction* EndPracticeAction = nullptr;
    QAction* ExportAction = nullptr;
    QAction* PrintAction = nullptr;
    QAction* CopyAction = nullptr;
    QAction* GuideAction = nullptr;
    QAction* LegendAction = nullptr;
    QAction* AboutAction = nullptr;
    QMenu* LanguageMenu = nullptr;
    QAction* HungarianAction = nullptr;
    QAction* EnglishAction = nullptr;
};

/// Makes `window`'s menu bar with every entry, captioned in Hungarian (the
/// captions follow the window's language), and fills `menus` with them.
void BuildMainMenus(QWidget& window, MainMenus& menus);

} // namespace tesmarin::ui
