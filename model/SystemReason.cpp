#include "SystemReason.h"

#include "Texts.h"

#include <cerrno>
#include <cstring>

namespace tesmarin {

std::string SystemErrorReason(int errnoValue) {
    switch (errnoValue) {
    case ENOENT:
        return std::string(Text(TextId::NoSuchFile));
    case EACCES:
        return std::string(Text(TextId::NoPermission));
    case EISDIR:
        return std::string(Text(TextId::IsFolder));
    case EFBIG:
        return std::string(Text(TextId::FileSizeLimit));
    case ENOSPC:
    case EDQUOT:
        return std::string(Text(TextId::DiskFull));
    case ENAMETOOLONG:
        return std::string(Text(TextId::NameTooLong));
    case EROFS:
        return std::string(Text(TextId::ReadOnlyDisk));
    default:
        return std::strerror(errnoValue);
    }
}

} // namespace tesmarin
