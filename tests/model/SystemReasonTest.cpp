#include "model/SystemReason.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace tesmarin {
namespace {

TEST(SystemReasonTest, CommonFileErrorsReadInHungarian) {
    struct Case {
        int error;
        const char* reason;
    };
    for (const Case& c :
         {Case{ENOENT, "nincs ilyen fájl vagy mappa"}, Case{EACCES, "nincs hozzá jogosultság"},
          Case{EISDIR, "ez egy mappa"}, Case{EFBIG, "elérte a megengedett legnagyobb fájlméretet"},
          Case{ENOSPC, "nincs elég hely a lemezen"}, Case{ENAMETOOLONG, "túl hosszú a fájlnév"},
          Case{EROFS, "a lemez csak olvasható"}}) {
        EXPECT_EQ(SystemErrorReason(c.error), c.reason) << c.error;
    }
}

TEST(SystemReasonTest, CommonFileErrorsReadInEnglish) {
    struct Case {
        int error;
        const char* reason;
    };
    for (const Case& c :
         {Case{ENOENT, "no such file or folder"}, Case{EACCES, "permission denied"},
          Case{EISDIR, "it is a folder"}, Case{ENOSPC, "not enough space on the disk"},
          Case{EROFS, "the disk is read-only"}}) {
        EXPECT_EQ(SystemErrorReason(c.error, Lang::En), c.reason) << c.error;
    }
    EXPECT_EQ(SystemErrorReason(EBUSY, Lang::En), std::strerror(EBUSY));
}

TEST(SystemReasonTest, OtherErrorsKeepTheLibraryText) {
    EXPECT_EQ(SystemErrorReason(EBUSY), std::strerror(EBUSY));
}

} // namespace
} // namespace tesmarin
