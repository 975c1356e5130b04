#include "FileAccess.h"

#include "model/SystemReason.h"
#include "model/Texts.h"
#include "session/ProgramFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace tesmarin::ui {
namespace {

/// The errno value behind a failed save. QSaveFile keeps only its own error
/// codes, so the target and its folder are asked again, in the order the
/// system meets them when it creates the file beside the target and renames
/// it over; what they do not explain is the failed call's own code.
int SaveError(const QString& name, int callError) {
    const QByteArray path = QFile::encodeName(name);
    struct stat target {};
    if (::stat(path.constData(), &target) == 0) {
        if (S_ISDIR(target.st_mode))
            return EISDIR;
        if (::access(path.constData(), W_OK) != 0)
            return errno;
    } else if (errno != ENOENT) {
        return errno;
    }
    const QByteArray folder = QFile::encodeName(QFileInfo(name).absolutePath());
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        return errno;
    return callError != 0 ? callError : EIO;
}

} // namespace

void ShowFileFailure(MessageSink& messages, std::string_view failure, const QString& name,
                     int error) {
    const std::string text =
        std::string(failure) + name.toStdString() + '\n' + SystemErrorReason(error);
    messages.ShowMessage(Text(TextId::AppCaption), text);
}

bool ReadFileOrSay(MessageSink& messages, const QString& name, std::string& bytes) {
    const FileReadResult read = ReadWholeFile(QFile::encodeName(name).toStdString(), bytes);
    if (read.error == 0)
        return true;
    ShowFileFailure(messages, Text(TextId::CannotOpen), name, read.error);
    return false;
}

bool SaveFileOrSay(MessageSink& messages, const QString& name, std::string_view bytes) {
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly)) {
        ShowFileFailure(messages, Text(TextId::CannotSave), name, SaveError(name, 0));
        return false;
    }
    // Past the open, only a failing write or rename can stop the save; the
    // system's code of that call is kept for the reason.
    errno = 0;
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
            static_cast<qint64>(bytes.size()) &&
        file.commit())
        return true;
    ShowFileFailure(messages, Text(TextId::CannotSave), name, SaveError(name, errno));
    return false;
}

} // namespace tesmarin::ui
