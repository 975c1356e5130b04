// The real "Betölt" and "Ment" dialogs: which files each file type lists
// (a program saved without a dot in its name is among "Minden fájl"), that
// such a file is chosen by a click, and that Qt's own texts in them are
// Hungarian.
#include "widgets/FileNameChooser.h"
#include "widgets/QtTranslation.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using namespace tesmarin;

namespace {

// The content never matters to the dialog tests; only the name does. An existing file is
// truncated, and a failed open or write gives false.
bool MakeFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(" i1 R1 <- R2 + R3\r\n") > 0;
}

/// The names the dialog's list shows in the folder it is in, sorted.
QStringList ListedNames(const QFileDialog& dialog) {
    // Looked up by the object name Qt gives the list inside its own widget dialog; a native dialog
    // has no such child.
    const auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    QStringList names;
    // This marker makes the caller's comparison fail with a readable text instead of dereferencing
    // null.
    if (!view)
        return {QStringLiteral("<no list>")};
    // The model covers more than one folder, so rows must be counted below the view's root index,
    // not at the model's top level.
    const QModelIndex folder = view->rootIndex();
    for (int r = 0; r < view->model()->rowCount(folder); ++r)
        names.append(view->model()->index(r, 0, folder).data().toString());
    names.sort();
    return names;
}

} // namespace

class FileDialogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A program saved as "feladat", one saved as "lista.mmp", some other
    // file and a folder.
    void AllFilesListsNamesWithoutADot() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(MakeFile(dir.filePath("feladat")));
        QVERIFY(MakeFile(dir.filePath("lista.mmp")));
        QVERIFY(MakeFile(dir.filePath("jegyzet.txt")));
        QVERIFY(QDir(dir.path()).mkdir("mappa"));
        const auto dialog = ui::MakeOpenDialog(nullptr);
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        dialog->setDirectory(dir.path());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QCOMPARE(dialog->nameFilters(),
                 QStringList({"Mentett programok (*.mmp)", "Minden fájl(*.*)"}));
        // The folder is read in the background, so the list fills some time after show() and the
        // comparison has to be retried. The name filter holds back files only, which is why
        // "mappa" stays while "feladat" and "jegyzet.txt" are missing.
        QTRY_COMPARE(ListedNames(*dialog), QStringList({"lista.mmp", "mappa"}));

        // The student picks "Minden fájl(*.*)" from the file type list.
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        types->setFocus();
        // A key press moves the closed list from entry 0 to entry 1 and signals a user's choice,
        // which setCurrentIndex() alone would not do.
        QTest::keyClick(types, Qt::Key_Down);
        QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("Minden fájl(*.*)"));
        // Read as a plain wildcard, "*.*" asks for a dot, so "feladat" in this list shows that the
        // entry really takes every name.
        QTRY_COMPARE(ListedNames(*dialog),
                     QStringList({"feladat", "jegyzet.txt", "lista.mmp", "mappa"}));

        // A click on "feladat" and "Open" load it.
        auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
        // Stays invalid when no row matches, so the check after the loop fails before anything is
        // clicked.
        QModelIndex feladat;
        for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
            if (view->model()->index(r, 0, view->rootIndex()).data().toString() == "feladat")
                feladat = view->model()->index(r, 0, view->rootIndex());
        QVERIFY(feladat.isValid());
        QVERIFY(feladat.flags().testFlag(Qt::ItemIsEnabled));
        // visualRect() is in viewport coordinates, and the viewport is what receives the mouse
        // events.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(feladat).center());
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QPushButton* open = buttons->button(QDialogButtonBox::Open);
        QVERIFY(open && open->isEnabled());
        QTest::mouseClick(open, Qt::LeftButton);
        // The dialog was shown without exec(), so its outcome is read from result().
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(dialog->selectedFiles(), QStringList({dir.filePath("feladat")}));

        // Back to program files: only those again.
        dialog->show();
        // Accepting only hid the dialog; its widgets live on, so the pointer found earlier is
        // still good.
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Up);
        QTRY_COMPARE(ListedNames(*dialog), QStringList({"lista.mmp", "mappa"}));
    }

    void SaveDialogOffersProgramFiles() {
        const auto dialog = ui::MakeSaveDialog(nullptr);
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        QCOMPARE(dialog->nameFilters(), QStringList({"Mentett programok (*.mmp)"}));
        // With an empty suffix the dialog adds no extension: "feladat" typed by the student stays
        // "feladat".
        QCOMPARE(dialog->defaultSuffix(), QString());
    }

    void QtsOwnTextsAreHungarian() {
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        if (!QFile::exists(QDir(folder).filePath("qtbase_hu.qm")))
            QSKIP(qPrintable("Qt's Hungarian translation is not installed in " + folder +
                             " (qt6-translations-l10n)"));
        QTranslator translator;
        // Installed before the dialog is made, so that its texts are looked up in Hungarian from
        // the start.
        QVERIFY(ui::InstallQtHungarian(translator));
        const auto dialog = ui::MakeOpenDialog(nullptr);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QCOMPARE(buttons->button(QDialogButtonBox::Open)->text(), QStringLiteral("&Megnyitás"));
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Mégse"));
        QStringList labels;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            labels.append(label->text());
        // findChildren() follows the object tree, so sorting fixes the order: "Fájl &neve:"
        // precedes "Fájlok típusa:" because a space sorts before "o".
        labels.sort();
        QCOMPARE(labels, QStringList({"Fájl &neve:", "Fájlok típusa:", "Keresés itt:"}));
        // True only if this very translator was installed, so it also confirms what
        // InstallQtHungarian did, and Qt's texts are back to their defaults afterwards.
        QVERIFY(QCoreApplication::removeTranslator(&translator));
    }
};

QTEST_MAIN(FileDialogTest)
#include "FileDialogTest.moc"
