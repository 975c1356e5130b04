// The program memo's lines. A file chosen by mistake can be 64 MB of half a
// million lines, and a string of its own for each line, converted to UTF-8
// at once, costs the page seconds: the memo keeps the file's text as it
// came, one block, with where each line starts and ends, and gives a line
// as UTF-8 when it is asked for.
#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace tesmarin {

class MemoText {
public:
    MemoText() = default;

    /// The lines of `text`: CR LF, lone CR and lone LF all end a line, and
    /// a break after the last line adds no empty line. `latin1`: the text is
    /// Latin-1, otherwise UTF-8.
    static MemoText Split(std::string text, bool latin1);

    std::size_t size() const { return m_lines.size(); }
    bool empty() const { return m_lines.empty(); }

    /// Line k as UTF-8.
    std::string operator[](std::size_t k) const;
    /// Line k as UTF-8; throws std::out_of_range past the last line.
    std::string at(std::size_t k) const;
    std::string back() const { return (*this)[size() - 1]; }

    /// Line k as kept: Latin-1 bytes when Latin1(), otherwise UTF-8.
    std::string_view Stored(std::size_t k) const {
        return std::string_view(m_text).substr(m_lines[k].start, m_lines[k].length);
    }
    bool Latin1() const { return m_latin1; }

    /// Adds a UTF-8 line at the end (a Latin-1 memo becomes UTF-8 first).
    void push_back(std::string_view line);
    void pop_back() { m_lines.pop_back(); }
    void clear();

    /// Every line as UTF-8.
    std::vector<std::string> Lines() const;

    friend bool operator==(const MemoText& a, const MemoText& b);
    friend bool operator==(const MemoText& a, const std::vector<std::string>& b);

    /// Reads the lines one after another, each as UTF-8.
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string;

        Iterator() = default;
        Iterator(const MemoText* memo, std::size_t k) : m_memo(memo), m_k(k) {}
        std::string operator*() const { return (*m_memo)[m_k]; }
        Iterator& operator++() {
            ++m_k;
            return *this;
        }
        Iterator operator++(int) {
            Iterator was = *this;
            ++m_k;
            return was;
        }
        bool operator==(const Iterator& other) const { return m_k == other.m_k; }

    private:
        const MemoText* m_memo = nullptr;
        std::size_t m_k = 0;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

private:
    struct Line {
        std::size_t start = 0;
        std::size_t length = 0;
    };
    std::string m_text;        ///< the lines' bytes, with whatever lies between them
    std::vector<Line> m_lines; ///< where each line is in m_text
    bool m_latin1 = false;
};

} // namespace tesmarin
