/*
 * Builds the bar in a single pass from left to right and top to bottom, because Qt shows menus and
 * entries in the order they are added. Each entry is made by AddEntry, and its pointer goes into
 * the caller's struct, where the window finds it to connect a command. The struct owns nothing:
 * the actions belong to their menus, and those in turn to the bar and the window, so the pointers
 * hold only as long as the window keeps its bar.
 */
#include "MainMenus.h"

#include "model/Texts.h"
#include "widgets/Captions.h"

#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace tesmarin::ui {
namespace {

// With `keys` left out the sequence is empty and the entry has no shortcut, as for MenuClearAll.
QAction* AddEntry(QMenu* menu, TextId caption, const QKeySequence& keys = {}) {
    QAction* entry = menu->addAction(QString());
    SetCaption(*entry, CaptionKind::Text, caption, Lang::Hu);
    entry->setShortcut(keys);
    return entry;
}

} // namespace

// Meant to run once per window: a second call would add another bar and overwrite the pointers to
// the first one's entries. The bar gets no geometry here.
void BuildMainMenus(QWidget& window, MainMenus& menus) {
    QMenuBar* bar = new QMenuBar(&window);
    menus.MenuBar = bar;
    bar->setObjectName(QStringLiteral("MenuBar"));
    // The bar belongs to the window on every desktop, so it is placed and
    // scaled with the rest.
    bar->setNativeMenuBar(false);
    const auto addMenu = [bar](TextId caption) {
        QMenu* menu = bar->addMenu(QString());
        SetCaption(*menu, CaptionKind::Text, caption, Lang::Hu);
        // A menu is a window of its own: it takes the window's scaled font.
        menu->setAttribute(Qt::WA_WindowPropagation);
        return menu;
    };

    QMenu* file = addMenu(TextId::MenuFile);
    menus.LoadAction = AddEntry(file, TextId::MenuLoad, QKeySequence(Qt::CTRL | Qt::Key_O));
    menus.SaveAction = AddEntry(file, TextId::MenuSave, QKeySequence(Qt::CTRL | Qt::Key_S));
    file->addSeparator();
    menus.ExportAction = AddEntry(file, TextId::MenuExport, QKeySequence(Qt::CTRL | Qt::Key_E));
    menus.PrintAction = AddEntry(file, TextId::MenuPrint, QKeySequence(Qt::CTRL | Qt::Key_P));
    file->addSeparator();
    menus.QuitAction = AddEntry(file, TextId::MenuQuit, QKeySequence(Qt::CTRL | Qt::Key_Q));

    // Room is left in each menu for the entries that come later.
    QMenu* edit = addMenu(TextId::MenuEdit);
    // The shortcut works across the window, yet an editable text field with the focus claims
    // Ctrl+Z first for its own undo; Ctrl+C below behaves alike.
    menus.UndoAction = AddEntry(edit, TextId::MenuUndo, QKeySequence(Qt::CTRL | Qt::Key_Z));
    menus.BestOrderAction =
        AddEntry(edit, TextId::MenuBestOrder, QKeySequence(Qt::CTRL | Qt::Key_B));
    edit->addSeparator();
    menus.CopyAction = AddEntry(edit, TextId::MenuCopy, QKeySequence(Qt::CTRL | Qt::Key_C));

    QMenu* run = addMenu(TextId::MenuRun);
    menus.DetermineAction =
        AddEntry(run, TextId::MenuDetermine, QKeySequence(Qt::CTRL | Qt::Key_D));
    run->addSeparator();
    menus.StepAction = AddEntry(run, TextId::MenuStep, QKeySequence(Qt::Key_F5));
    menus.StepBackAction =
        AddEntry(run, TextId::MenuStepBack, QKeySequence(Qt::SHIFT | Qt::Key_F5));
    menus.RunToEndAction = AddEntry(run, TextId::MenuRunToEnd, QKeySequence(Qt::CTRL | Qt::Key_F5));
    run->addSeparator();
    menus.ClearResultAction = AddEntry(run, TextId::MenuClearResult);
    menus.ClearAllAction = AddEntry(run, TextId::MenuClearAll);

    QMenu* practice = addMenu(TextId::MenuPractice);
    menus.PracticeThisAction = AddEntry(practice, TextId::MenuPracticeThis);
    practice->addSeparator();
    // Shift keeps this apart from MenuLoad's Ctrl+O; Qt triggers neither of two enabled entries
    // sharing the same keys.
    menus.OpenExerciseAction = AddEntry(practice, TextId::MenuOpenExercise,
                                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    menus.SaveExerciseAction = AddEntry(practice, TextId::MenuSaveExercise);
    practice->addSeparator();
    // Key_Return is the main Enter key; the keypad's is Key_Enter, which this does not match.
    menus.CheckAction =
        AddEntry(practice, TextId::MenuCheck, QKeySequence(Qt::CTRL | Qt::Key_Return));
    menus.ShowSolutionAction = AddEntry(practice, TextId::MenuShowSolution);
    menus.EndPracticeAction = AddEntry(practice, TextId::MenuEndPractice);

    QMenu* view = addMenu(TextId::MenuView);
    menus.CompareAction = AddEntry(view, TextId::MenuCompare, QKeySequence(Qt::CTRL | Qt::Key_K));
    view->addSeparator();
    // addMenu would hang this on the bar, so the submenu is made from `view` and repeats the
    // caption and font steps.
    menus.LanguageMenu = view->addMenu(QString());
    SetCaption(*menus.LanguageMenu, CaptionKind::Text, TextId::MenuLanguage, Lang::Hu);
    menus.LanguageMenu->setAttribute(Qt::WA_WindowPropagation);
    // The group is exclusive by default: checking one language unchecks the other. Neither is
    // checked here.
    auto* languages = new QActionGroup(menus.LanguageMenu);
    menus.HungarianAction = AddEntry(menus.LanguageMenu, TextId::MenuHungarian);
    menus.EnglishAction = AddEntry(menus.LanguageMenu, TextId::MenuEnglish);
    for (QAction* language : {menus.HungarianAction, menus.EnglishAction}) {
        language->setCheckable(true);
        languages->addAction(language);
    }

    QMenu* help = addMenu(TextId::MenuHelp);
    menus.GuideAction = AddEntry(help, TextId::MenuGuide);
    menus.LegendAction = AddEntry(help, TextId::MenuLegend);
    help->addSeparator();
    menus.AboutAction = AddEntry(help, TextId::MenuAbout);
}

} // namespace tesmarin::ui
