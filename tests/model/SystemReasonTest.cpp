/*
 * Pins the wording that SystemErrorReason gives for errno values in Hungarian and English. A table
 * fixes the exact text for file-related errors, a second test fixes the numbered fallback, and a
 * sweep over 0 to 255 checks both kinds of answer against std::strerror. Calls without a language
 * expect Hungarian, so the default is tested along with the words.
 */
#include "model/SystemReason.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace tesmarin {
namespace {

// Every errno value a save or a load meets has a reason of its own in both
// languages.
TEST(SystemReasonTest, FileErrorsHaveTheirOwnReasons) {
    struct Case {
        int error;
        const char* hu;
        const char* en;
    };
    // Rows may share a text: ENOSPC and EDQUOT both read as a full disk, EMFILE and ENFILE both as
    // too many open files. A change to such a wording must be made in both rows.
    const Case cases[] = {
        {ENOENT, "nincs ilyen fájl vagy mappa", "no such file or folder"},
        {EACCES, "nincs hozzá jogosultság", "permission denied"},
        {EPERM, "a művelet nem engedélyezett", "the operation is not permitted"},
        {EISDIR, "ez egy mappa", "it is a folder"},
        {ENOTDIR, "az útvonal egy része nem mappa", "part of the path is not a folder"},
        {ELOOP, "túl sok szimbolikus link az útvonalban", "too many symbolic links in the path"},
        {ENAMETOOLONG, "túl hosszú a fájlnév", "the file name is too long"},
        {EROFS, "a lemez csak olvasható", "the disk is read-only"},
        {ENOSPC, "nincs elég hely a lemezen", "not enough space on the disk"},
        {EDQUOT, "nincs elég hely a lemezen", "not enough space on the disk"},
        {EFBIG, "elérte a megengedett legnagyobb fájlméretet",
         "the largest file size allowed has been reached"},
        {EEXIST, "már van ilyen nevű fájl", "a file of that name already exists"},
        {EBUSY, "a fájl vagy az eszköz foglalt", "the file or the device is busy"},
        {ETXTBSY, "a fájlt egy futó program használja", "the file is in use by a running program"},
        {EIO, "lemezhiba (írási vagy olvasási hiba)", "disk error (a read or write failed)"},
        {EMFILE, "túl sok a megnyitott fájl", "too many files are open"},
        {ENFILE, "túl sok a megnyitott fájl", "too many files are open"},
        {ENOMEM, "elfogyott a memória", "out of memory"},
        {EINVAL, "érvénytelen fájlnév vagy művelet", "invalid file name or operation"},
        {EXDEV, "a fájl nem vihető át másik lemezre", "the file cannot be moved to another disk"},
        {ESTALE, "a hálózati fájl már nem érhető el", "the network file is no longer available"},
        {ENOTCONN, "megszakadt a hálózati kapcsolat", "the network connection was lost"},
    };
    for (const Case& c : cases) {
        // The errno is streamed because a failed comparison alone would not show which row it came
        // from.
        EXPECT_EQ(SystemErrorReason(c.error), c.hu) << c.error;
        EXPECT_EQ(SystemErrorReason(c.error, Lang::En), c.en) << c.error;
    }
}

// A value without a reason of its own is named by its number, in the
// language asked for.
TEST(SystemReasonTest, OtherErrorsNameTheirNumber) {
    // EDOM is a real errno without a table row. Its number is taken from the macro, since the
    // value belongs to the platform.
    EXPECT_EQ(SystemErrorReason(EDOM), "rendszerhiba (errno " + std::to_string(EDOM) + ")");
    EXPECT_EQ(SystemErrorReason(EDOM, Lang::En),
              "system error (errno " + std::to_string(EDOM) + ")");
    // Numbers far above the sweep's range and below zero take the same fallback, and -7 keeps its
    // sign.
    EXPECT_EQ(SystemErrorReason(4321), "rendszerhiba (errno 4321)");
    EXPECT_EQ(SystemErrorReason(-7, Lang::En), "system error (errno -7)");
}

// Whatever the value, the reason is never the C library's English text.
TEST(SystemReasonTest, NoReasonIsTheLibrarysText) {
    for (int error = 0; error < 256; ++error)
        for (const Lang lang : {Lang::Hu, Lang::En}) {
            const std::string reason = SystemErrorReason(error, lang);
            // Checked separately because an empty reason would pass the inequality below.
            EXPECT_FALSE(reason.empty()) << error;
            // The comparison is exact, case included: "permission denied" differs from glibc's
            // "Permission denied".
            EXPECT_NE(reason, std::strerror(error)) << error;
        }
}

} // namespace
} // namespace tesmarin
