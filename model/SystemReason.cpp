#include "SystemReason.h"

#include "Texts.h"

#include <cerrno>
#include <cstring>

namespace tesmarin {

std::string SystemErrorReason(int errnoValue) {
    switch (errnoValue) {
    case ENOENT:
        return std::string(texts::NoSuchFile);
    case EACCES:
        return std::string(texts::NoPermission);
    case EISDIR:
        return std::string(texts::IsFolder);
    default:
        return std::strerror(errnoValue);
    }
}

} // namespace tesmarin
