// The number of pages of a PDF file, as the painter and the windows' print
// tests count them.
#pragma once

#include <QByteArray>

namespace tesmarin::uitest {

/// The "/Type /Page" objects, not the "/Type /Pages" tree that holds them.
inline int PdfPageCount(const QByteArray& pdf) {
    const QByteArray page("/Type /Page");
    int pages = 0;
    for (qsizetype at = pdf.indexOf(page); at >= 0; at = pdf.indexOf(page, at + 1))
        if (pdf.mid(at + page.size(), 1) != "s")
            ++pages;
    return pages;
}

} // namespace tesmarin::uitest
