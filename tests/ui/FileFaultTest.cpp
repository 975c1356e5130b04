// What the windows do when the disk says no. A save that fails leaves the old
// file as it was, byte for byte, leaves no temporary file behind, tells why in
// the "Nem sikerült menteni: " box and changes nothing in the window; "Betölt"
// refuses what is not a regular file or is too large before reading it. The
// faults are made for real: a folder the saver may not write, another user's
// file in a folder where only owners replace files, a folder in the file's
// place, a file where the path wants a folder, a file-size limit met half-way
// through the write, names too long for the file system or for the temporary
// file beside them.
#include "ProgramWindows.h"
#include "chartview/MainFormBase.h"
#include "editor/TopFrameUnit.h"
#include "widgets/FileAccess.h"
#include "widgets/FileNameChooser.h"
#include "widgets/StatusLine.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tesmarin;
using namespace tesmarin::uitest;

namespace {

/// One way a window writes a file the student named: a row of every fault.
struct Saver {
    const char* name;
    bool varnel;          ///< whose window
    const char* typeName; ///< the extension the saver adds to a name without one
    std::function<void(WindowFixture& window, const QString& path)> save;
};

void SaveThroughButton(WindowFixture& window, const QString& path) {
    window.files.saveName = path;
    Click(window.Top().SaveButton);
}

/// "Exportálás…" in one format, the name chosen in the dialog.
std::function<void(WindowFixture&, const QString&)> ExportAs(ui::ExportKind kind) {
    return [kind](WindowFixture& window, const QString& path) {
        window.files.exportChoice = ui::ExportChoice{path, kind};
        window.BaseForm().ExportAction->trigger();
    };
}

const Saver Savers[] = {
    {"Varnel Ment", true, "", SaveThroughButton},
    {"Moskar Ment", false, "", SaveThroughButton},
    // A picture the window paints, and a text the core writes.
    {"Varnel PNG export", true, ".png", ExportAs(ui::ExportKind::Png)},
    {"Moskar CSV export", false, ".csv", ExportAs(ui::ExportKind::Csv)},
};

enum class FaultKind {
    ReadOnlyFolder,  ///< the folder may be read but not written
    OthersFile,      ///< another user's file in a folder anyone writes but only owners replace in
    FolderInPlace,   ///< a folder has the file's name
    FileForFolder,   ///< a file stands where the path wants a folder
    SizeLimit,       ///< the file-size limit stops the write after a few bytes
    TempNameTooLong, ///< the name fits the file system, the temporary name beside it does not
    NameTooLong,     ///< the name itself is over the file system's 255 bytes
};

struct SaveFault {
    const char* name;
    FaultKind kind;
    const char* reason; ///< the box's second line
};

const SaveFault Faults[] = {
    {"read-only folder", FaultKind::ReadOnlyFolder, "nincs hozzá jogosultság"},
    {"another user's file", FaultKind::OthersFile, "a művelet nem engedélyezett"},
    {"folder in the file's place", FaultKind::FolderInPlace, "ez egy mappa"},
    {"file in a folder's place", FaultKind::FileForFolder, "az útvonal egy része nem mappa"},
    {"size limit half-way", FaultKind::SizeLimit, "elérte a megengedett legnagyobb fájlméretet"},
    {"255-byte name", FaultKind::TempNameTooLong, "túl hosszú a fájlnév"},
    {"256-byte name", FaultKind::NameTooLong, "túl hosszú a fájlnév"},
};

/// The file a fault's save aims at, inside `folder`.
QString TargetIn(const QString& folder, FaultKind kind, const QString& extension) {
    switch (kind) {
    case FaultKind::ReadOnlyFolder:
    case FaultKind::OthersFile:
    case FaultKind::SizeLimit:
        return folder + "/program.mmp";
    case FaultKind::FolderInPlace:
        return folder + "/taken" + extension;
    case FaultKind::FileForFolder:
        return folder + "/plain/program" + extension;
    case FaultKind::TempNameTooLong:
        return folder + '/' + QString(255 - extension.size(), 'p') + extension;
    case FaultKind::NameTooLong:
        return folder + '/' + QString(256 - extension.size(), 'p') + extension;
    }
    return {};
}

/// What a save must not destroy: it is not what any program here saves.
const QByteArray OldBytes = " i1 R9 <- R8 + R7\r\n";

/// The folder where the read-only case's child finds what its parent made.
constexpr char LockedFolderVariable[] = "TESMARIN_LOCKED_FOLDER";

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

/// The process's file-size limit lowered for a while, with the signal that
/// would end the process at the limit ignored; both as they were afterwards.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit lowered = m_old;
        lowered.rlim_cur = bytes;
        m_set = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool Set() const { return m_set; }

private:
    rlimit m_old{};
    void (*m_signal)(int) = SIG_DFL;
    bool m_set = false;
};

/// What the window shows of its program: it must not change when a save fails.
QStringList Shown(WindowFixture& window) {
    QStringList shown = MemoLines(*window.Top().ProgramMemo);
    shown += MemoLines(*window.Top().DataDeps);
    shown += ChartRows(*window.Mid().InstrGrid_1, 8);
    shown += MemoLines(*window.Mid().FwdMemo);
    shown << window.BaseForm().Status->MessageLabel->text()
          << window.BaseForm().Status->FiguresLabel->text();
    return shown;
}

/// A program with a chart part-way through its run.
void StartRun(WindowFixture& window) {
    TypeProgram(window.Top(), {"R1 <- R2 + R3", "R4 <- R1 + R5", "R6 <- MEM[R4+8]"});
    Click(window.Top().DataDepsButton);
    Click(window.Mid().StepButton, 4);
}

} // namespace

class FileFaultTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void FailedSaveKeepsTheOldFile_data() {
        QTest::addColumn<int>("saver");
        QTest::addColumn<int>("fault");
        for (int s = 0; s < int(std::size(Savers)); ++s)
            for (int f = 0; f < int(std::size(Faults)); ++f)
                QTest::addRow("%s, %s", Savers[s].name, Faults[f].name) << s << f;
    }
    void FailedSaveKeepsTheOldFile() {
        QFETCH(int, saver);
        QFETCH(int, fault);
        const Saver& how = Savers[saver];
        const SaveFault& what = Faults[fault];
        // The saver is another user than the folder's owner.
        const bool otherUser =
            what.kind == FaultKind::ReadOnlyFolder || what.kind == FaultKind::OthersFile;
        // Root writes where the permissions say no: those cases run again in
        // a child that has given up root.
        if (otherUser && ::geteuid() == 0 && !qEnvironmentVariableIsSet(LockedFolderVariable)) {
            RunAsNobody(QTest::currentTestFunction(), QTest::currentDataTag(), what.kind);
            return;
        }
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString folder = dir.path();
        if (otherUser)
            folder = LockedFolder(dir, what.kind);
        QVERIFY(!folder.isEmpty());
        // Writable again for the folder's removal, when this user locked it.
        const auto unlock = qScopeGuard([&] {
            if (otherUser && !qEnvironmentVariableIsSet(LockedFolderVariable))
                QFile::setPermissions(folder,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        const QString target = TargetIn(folder, what.kind, QString::fromLatin1(how.typeName));
        // The file the save must leave as it was: the old file, or the one
        // where the path wants a folder.
        const QString kept = what.kind == FaultKind::FileForFolder ? folder + "/plain" : target;
        const bool oldFile = what.kind != FaultKind::NameTooLong;
        if (what.kind == FaultKind::FolderInPlace)
            QVERIFY(QDir().mkdir(target));
        else if (oldFile && !otherUser)
            QVERIFY(WriteBytes(kept, OldBytes));
        const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        const std::unique_ptr<WindowFixture> window = MakeWindow(how.varnel);
        QVERIFY(window->Show());
        StartRun(*window);
        QCOMPARE(window->messages.shown, QStringList());
        const QStringList shown = Shown(*window);
        if (what.kind == FaultKind::SizeLimit) {
            const FileSizeLimit limit(8);
            QVERIFY(limit.Set());
            how.save(*window, target);
        } else {
            how.save(*window, target);
        }

        QCOMPARE(window->messages.shown, QStringList({"Tesmarin | Nem sikerült menteni: " + target +
                                                      '\n' + QString::fromUtf8(what.reason)}));
        if (what.kind == FaultKind::FolderInPlace)
            QVERIFY(QFileInfo(target).isDir());
        else if (oldFile)
            QCOMPARE(ReadBytes(kept), OldBytes);
        // Nothing is left beside it, not even part of a temporary file.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QCOMPARE(Shown(*window), shown);
    }

    // The same save into a folder that takes it writes the program (or the
    // export), so the
    // faults above are what made those saves fail.
    void SaveWithoutFaultWrites() {
        for (const Saver& how : Savers) {
            QTemporaryDir dir;
            const QString target = dir.filePath("program.mmp");
            QVERIFY(WriteBytes(target, OldBytes));
            const std::unique_ptr<WindowFixture> window = MakeWindow(how.varnel);
            QVERIFY(window->Show());
            StartRun(*window);
            how.save(*window, target);
            QCOMPARE(window->messages.shown, QStringList());
            const QByteArray written = ReadBytes(target);
            if (*how.typeName == '\0')
                QCOMPARE(written, QByteArray(window->BaseSession().SaveBytes().c_str()));
            else
                QVERIFY(!written.isEmpty() && written != OldBytes);
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"program.mmp"}));
        }
    }

    // A save keeps the old file's permissions, and a link stays a link with
    // the file it points to saved.
    void SaveKeepsPermissionsAndLinks() {
        QTemporaryDir dir;
        const QString real = dir.filePath("real.mmp");
        const QString link = dir.filePath("link.mmp");
        QVERIFY(WriteBytes(real, OldBytes));
        QVERIFY(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(QFile::link(real, link));
        RecordingMessages messages;
        QVERIFY(ui::SaveFileOrSay(messages, link, "new\r\n"));
        QCOMPARE(messages.shown, QStringList());
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(ReadBytes(real), QByteArray("new\r\n"));
        struct stat saved {};
        QCOMPARE(::stat(QFile::encodeName(real).constData(), &saved), 0);
        QCOMPARE(saved.st_mode & 0777, 0600u);
    }

    // "Betölt" refuses, before reading a byte, what is not a regular file or
    // is larger than 64 MB; the program stays as it was.
    void LoadRefusesWhatIsNoProgramFile_data() {
        QTest::addColumn<bool>("varnel");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        const struct {
            const char* kind;
            const char* reason;
        } rows[] = {
            {"folder", "ez egy mappa"},
            {"fifo", "nem közönséges fájl"},
            {"device", "nem közönséges fájl"},
            {"larger than 64 MB", "nagyobb 64 MB-nál"},
        };
        for (const bool varnel : {true, false})
            for (const auto& row : rows)
                QTest::addRow("%s %s", varnel ? "Varnel" : "Moskar", row.kind)
                    << varnel << QString(row.kind) << QString::fromUtf8(row.reason);
    }
    void LoadRefusesWhatIsNoProgramFile() {
        QFETCH(bool, varnel);
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QString path = dir.filePath(kind);
        if (kind == "folder") {
            QVERIFY(QDir().mkdir(path));
        } else if (kind == "fifo") {
            // No writer ever opens it: reading it would wait for ever.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == "device") {
            path = "/dev/zero"; // endless
        } else {
            QVERIFY(MakeSparse(path, ui::LargestReadFile + 1));
        }
        const std::unique_ptr<WindowFixture> window = MakeWindow(varnel);
        QVERIFY(window->Show());
        StartRun(*window);
        const QStringList shown = Shown(*window);
        window->files.openName = path;
        Click(window->Top().LoadButton);
        QCOMPARE(window->messages.shown,
                 QStringList({"Tesmarin | Nem sikerült megnyitni: " + path + '\n' + reason}));
        QCOMPARE(Shown(*window), shown);
    }

    // 64 MB itself is read whole; the byte after it is refused.
    void LoadReadsUpToTheLimit() {
        QTemporaryDir dir;
        const QString path = dir.filePath("limit");
        QVERIFY(MakeSparse(path, ui::LargestReadFile));
        RecordingMessages messages;
        std::string bytes = "left over";
        QVERIFY(ui::ReadFileOrSay(messages, path, bytes));
        QCOMPARE(messages.shown, QStringList());
        QCOMPARE(static_cast<std::int64_t>(bytes.size()), ui::LargestReadFile);
        QVERIFY(bytes.find_first_not_of('\0') == std::string::npos);
    }

private:
    /// A file of `size` zero bytes that takes no room on the disk.
    static bool MakeSparse(const QString& path, std::int64_t size) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(size);
    }

    /// Inside `dir`, a folder with the old file that the saver may read but
    /// not write (ReadOnlyFolder), or that anyone may write but where only a
    /// file's owner may replace it (OthersFile: the sticky bit, as on /tmp);
    /// in the child, the one its parent made.
    static QString LockedFolder(const QTemporaryDir& dir, FaultKind kind) {
        if (qEnvironmentVariableIsSet(LockedFolderVariable))
            return qEnvironmentVariable(LockedFolderVariable);
        const QString folder = dir.filePath("locked");
        if (!QDir().mkdir(folder) || !WriteBytes(folder + "/program.mmp", OldBytes))
            return {};
        const mode_t mode = kind == FaultKind::OthersFile ? 01777 : 0555;
        if (::chmod(QFile::encodeName(folder).constData(), mode) != 0)
            return {};
        return folder;
    }

    /// Runs this test function's row in a child as the user "nobody", over
    /// a locked folder made here (root owns it and the old file in it).
    static void RunAsNobody(const char* function, const char* tag, FaultKind kind) {
        const QString setpriv = QStandardPaths::findExecutable("setpriv");
        if (setpriv.isEmpty())
            QSKIP("setpriv is missing: the read-only case needs a user other than root");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The child must reach into the test's folder.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                      QFile::ExeOwner | QFile::ReadOther |
                                                      QFile::ExeOther));
        const QString folder = LockedFolder(dir, kind);
        QVERIFY(!folder.isEmpty());
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(LockedFolderVariable, folder);
        environment.insert("HOME", folder); // nothing of root's is needed
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(setpriv,
                    {"--reuid=65534", "--regid=65534", "--clear-groups",
                     QCoreApplication::applicationFilePath(), QString("%1:%2").arg(function, tag)});
        QVERIFY(child.waitForFinished(60000));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 output.constData());
        // The row ran and passed, rather than matching nothing.
        QVERIFY2(output.contains("PASS   : FileFaultTest::" + QByteArray(function)),
                 output.constData());
        QCOMPARE(ReadBytes(folder + "/program.mmp"), OldBytes);
    }
};

QTEST_MAIN(FileFaultTest)
#include "FileFaultTest.moc"
