#include "SystemReason.h"

#include "Texts.h"

#include <cerrno>
#include <cstring>

namespace tesmarin {

std::string SystemErrorReason(int errnoValue, Lang lang) {
    switch (errnoValue) {
    case ENOENT:
        return std::string(Text(TextId::NoSuchFile, lang));
    case EACCES:
        return std::string(Text(TextId::NoPermission, lang));
    case EISDIR:
        return std::string(Text(TextId::IsFolder, lang));
    case EFBIG:
        return std::string(Text(TextId::FileSizeLimit, lang));
    case ENOSPC:
    case EDQUOT:
        return std::string(Text(TextId::DiskFull, lang));
    case ENAMETOOLONG:
        return std::string(Text(TextId::NameTooLong, lang));
    case EROFS:
        return std::string(Text(TextId::ReadOnlyDisk, lang));
    default:
        return std::strerror(errnoValue);
    }
}

} // namespace tesmarin
