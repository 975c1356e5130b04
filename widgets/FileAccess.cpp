#include "FileAccess.h"

#include "model/SystemReason.h"
#include "model/Texts.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tesmarin::ui {
namespace {

// Refusals no errno value says, told as one: a name held by something that is
// not a regular file (a FIFO, a device), and a file over LargestReadFile.
constexpr int NotRegular = -1;
constexpr int TooLarge = -2;

/// The reason of a system error, or of one of the load's own refusals.
std::string FileErrorReason(int error, Lang lang) {
    switch (error) {
    case NotRegular:
        return std::string(Text(TextId::NotRegularFile, lang));
    case TooLarge:
        return std::string(Text(TextId::FileTooLarge, lang));
    default:
        return SystemErrorReason(error, lang);
    }
}

/// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }
    /// Closes now; the errno value of a failed close, 0 otherwise.
    int Close() {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

/// Reads until the end or until more than `limit` bytes have come; returns 0
/// or the errno value of the failed read.
int ReadAtMost(int fd, std::int64_t limit, std::string& bytes) {
    std::array<char, 65536> chunk{};
    while (static_cast<std::int64_t>(bytes.size()) <= limit) {
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        if (got == 0)
            return 0;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(got));
    }
    return 0;
}

/// Writes all of `bytes`, going on after a short write; 0 or the errno value
/// of the write that failed.
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return 0;
}

/// Creates a new file named `target` with a dot and six random letters and
/// digits added, in the same folder; its name goes to `tempName`. The
/// descriptor, or -1 with errno set.
int CreateTempBeside(const QByteArray& target, QByteArray& tempName) {
    static constexpr char Letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = target + '.';
        for (int i = 0; i < 6; ++i)
            tempName += Letters[QRandomGenerator::global()->bounded(int(sizeof Letters) - 1)];
        const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

/// The save's steps; 0 once the new file stands in the old one's place,
/// otherwise the errno value of the step that failed, with nothing left behind.
int WriteAtomically(const QByteArray& target, std::string_view bytes) {
    struct stat old {};
    const bool existed = ::stat(target.constData(), &old) == 0;
    if (!existed && errno != ENOENT)
        return errno;
    // Renaming over a folder would fail only after the whole write.
    if (existed && !S_ISREG(old.st_mode))
        return S_ISDIR(old.st_mode) ? EISDIR : NotRegular;
    QByteArray tempName;
    Descriptor temp(CreateTempBeside(target, tempName));
    if (temp.Get() < 0)
        return errno;
    int error = WriteAll(temp.Get(), bytes);
    // The new file keeps the old one's permissions, as a file saved in place would.
    if (error == 0 && existed && ::fchmod(temp.Get(), old.st_mode & 07777) != 0)
        error = errno;
    // On the disk before the rename, so that a crash leaves the old file or the new one.
    if (error == 0 && ::fsync(temp.Get()) != 0)
        error = errno;
    if (error == 0)
        error = temp.Close();
    if (error == 0 && ::rename(tempName.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(tempName.constData());
    return error;
}

} // namespace

void ShowFileFailure(MessageSink& messages, std::string_view failure, const QString& name,
                     int error, Lang lang) {
    const std::string text =
        std::string(failure) + name.toStdString() + '\n' + FileErrorReason(error, lang);
    messages.ShowMessage(Text(TextId::AppCaption, lang), text);
}

bool ReadFileOrSay(MessageSink& messages, const QString& name, std::string& bytes, Lang lang) {
    // Non-blocking, so that opening a FIFO without a writer returns at once;
    // the kind and size are then asked of the file that was opened, not of
    // the name, which may point elsewhere by now.
    Descriptor file(::open(QFile::encodeName(name).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0) {
        ShowFileFailure(messages, Text(TextId::CannotOpen, lang), name, errno, lang);
        return false;
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        ShowFileFailure(messages, Text(TextId::CannotOpen, lang), name, errno, lang);
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        ShowFileFailure(messages, Text(TextId::CannotOpen, lang), name, EISDIR, lang);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        ShowFileFailure(messages, Text(TextId::CannotOpen, lang), name, NotRegular, lang);
        return false;
    }
    if (info.st_size > LargestReadFile) {
        ShowFileFailure(messages, Text(TextId::CannotOpen, lang), name, TooLarge, lang);
        return false;
    }
    // A file that grows while it is read is cut off at the limit too.
    bytes.clear();
    const int error = ReadAtMost(file.Get(), LargestReadFile, bytes);
    if (error != 0) {
        ShowFileFailure(messages, Text(TextId::CannotOpen, lang), name, error, lang);
        return false;
    }
    if (static_cast<std::int64_t>(bytes.size()) > LargestReadFile) {
        ShowFileFailure(messages, Text(TextId::CannotOpen, lang), name, TooLarge, lang);
        return false;
    }
    return true;
}

bool SaveFileOrSay(MessageSink& messages, const QString& name, std::string_view bytes, Lang lang) {
    // A link is followed to its file, so the link stays a link.
    const QFileInfo info(name);
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : name;
    const int error = WriteAtomically(QFile::encodeName(target), bytes);
    if (error == 0)
        return true;
    ShowFileFailure(messages, Text(TextId::CannotSave, lang), name, error, lang);
    return false;
}

} // namespace tesmarin::ui
