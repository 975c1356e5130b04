#include "SystemReason.h"

#include "TextFormat.h"
#include "Texts.h"

#include <cerrno>
#include <string>

namespace tesmarin {
namespace {

struct ReasonEntry {
    int errnoValue;
    TextId reason;
};

// Every errno value a save (stat, a new file beside the old one, write,
// chmod, fsync, close, rename) or a load (open, fstat, read) can meet on a
// local or a network disk. A table rather than a switch: some values are
// the same number on some systems (ENOTSUP and EOPNOTSUPP, EAGAIN and
// EWOULDBLOCK), and the first entry of a number wins.
constexpr ReasonEntry Reasons[] = {
    {ENOENT, TextId::NoSuchFile},
    {EACCES, TextId::NoPermission},
    {EPERM, TextId::ReasonNotPermitted},
    {EISDIR, TextId::IsFolder},
    {ENOTDIR, TextId::ReasonNotAFolder},
    {ELOOP, TextId::ReasonLinkLoop},
    {ENAMETOOLONG, TextId::NameTooLong},
    {EROFS, TextId::ReadOnlyDisk},
    {ENOSPC, TextId::DiskFull},
    {EDQUOT, TextId::DiskFull},
    {EFBIG, TextId::FileSizeLimit},
    {EOVERFLOW, TextId::ReasonTooLarge},
    {EEXIST, TextId::ReasonExists},
    {ENOTEMPTY, TextId::ReasonFolderNotEmpty},
    {EBUSY, TextId::ReasonBusy},
    {ETXTBSY, TextId::ReasonRunning},
    {EIO, TextId::ReasonDiskError},
    {EMFILE, TextId::ReasonTooManyOpen},
    {ENFILE, TextId::ReasonTooManyOpen},
    {ENOMEM, TextId::OutOfMemory},
    {EINVAL, TextId::ReasonInvalid},
    {EXDEV, TextId::ReasonOtherDisk},
    {ENXIO, TextId::ReasonNoDevice},
    {ENODEV, TextId::ReasonNoDevice},
    {ESTALE, TextId::ReasonStale},
    {ENOTSUP, TextId::ReasonNotSupported},
    {EOPNOTSUPP, TextId::ReasonNotSupported},
    {EAGAIN, TextId::ReasonTryAgain},
    {EWOULDBLOCK, TextId::ReasonTryAgain},
    {EMLINK, TextId::ReasonTooManyLinks},
    {ETIMEDOUT, TextId::ReasonTimedOut},
    {EINTR, TextId::ReasonInterrupted},
    {ENOLCK, TextId::ReasonNoLock},
    {ENOTCONN, TextId::ReasonNetworkLost},
    {ECONNABORTED, TextId::ReasonNetworkLost},
    {ECONNRESET, TextId::ReasonNetworkLost},
    {ENETDOWN, TextId::ReasonNetworkLost},
    {ENETUNREACH, TextId::ReasonNetworkLost},
    {EHOSTDOWN, TextId::ReasonNetworkLost},
    {EHOSTUNREACH, TextId::ReasonNetworkLost},
};

} // namespace

std::string SystemErrorReason(int errnoValue, Lang lang) {
    for (const ReasonEntry& entry : Reasons)
        if (entry.errnoValue == errnoValue)
            return std::string(Text(entry.reason, lang));
    // Never the C library's text: it is English whatever the language.
    return FormatText(Text(TextId::ReasonErrno, lang), {std::to_string(errnoValue)});
}

} // namespace tesmarin
