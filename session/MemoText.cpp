/*
 * Keeps the memo as one block of bytes plus a table of start and length pairs, and builds a line's
 * string only when it is read. The offsets point into the block, so both must change together. One
 * flag gives the encoding of the whole block, so lines of two encodings cannot share it.
 */
#include "MemoText.h"

#include "model/TextCodec.h"

#include <stdexcept>

namespace tesmarin {

MemoText MemoText::Split(std::string text, bool latin1) {
    MemoText memo;
    memo.m_latin1 = latin1;
    // As many lines as breaks, and one more for a last line without one.
    memo.m_lines.reserve(LineBreakCount(text) + 1);
    std::size_t start = 0;
    for (std::size_t at = LineBreakAt(text, 0); at != std::string_view::npos;
         at = LineBreakAt(text, start)) {
        memo.m_lines.push_back({start, at - start});
        // For "a\r\nb" the break is at 1 and the next line starts at 3; without the skip the LF
        // would end an extra empty line.
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
            ++at;
        start = at + 1;
    }
    // "a\n" leaves start at the end and adds nothing, while "a\n\n" has already yielded "a" and an
    // empty line.
    if (start != text.size())
        memo.m_lines.push_back({start, text.size() - start});
    memo.m_text = std::move(text);
    return memo;
}

std::string MemoText::operator[](std::size_t k) const {
    return m_latin1 ? Latin1ToUtf8(Stored(k)) : std::string(Stored(k));
}

std::string MemoText::at(std::size_t k) const {
    if (k >= size())
        throw std::out_of_range("MemoText::at");
    return (*this)[k];
}

void MemoText::push_back(std::string_view line) {
    if (m_latin1) {
        // Rare: a line typed after a Latin-1 file was loaded.
        MemoText wide;
        // The new memo is UTF-8, so these calls do not enter this branch again.
        for (std::size_t k = 0; k < size(); ++k)
            wide.push_back((*this)[k]);
        *this = std::move(wide);
    }
    // The start is the block's size before the append; no break is stored, as the table alone
    // separates lines.
    m_lines.push_back({m_text.size(), line.size()});
    m_text += line;
}

void MemoText::clear() {
    // A file of megabytes gives its memory back.
    m_text = std::string();
    m_lines = std::vector<Line>();
    m_latin1 = false;
}

std::vector<std::string> MemoText::Lines() const {
    std::vector<std::string> lines;
    lines.reserve(size());
    for (std::size_t k = 0; k < size(); ++k)
        lines.push_back((*this)[k]);
    return lines;
}

bool operator==(const MemoText& a, const MemoText& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        // Equal encodings compare as raw bytes; otherwise é, one byte in Latin-1 and two in UTF-8,
        // would look different.
        const bool same = a.m_latin1 == b.m_latin1 ? a.Stored(k) == b.Stored(k) : a[k] == b[k];
        if (!same)
            return false;
    }
    return true;
}

bool operator==(const MemoText& a, const std::vector<std::string>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a[k] != b[k])
            return false;
    return true;
}

} // namespace tesmarin
