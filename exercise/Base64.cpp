/*
 * Turns bytes into base64 text and back, which is how an exercise's program travels inside a JSON
 * string. Both directions pack three bytes, or four characters of six bits, into the low 24 bits
 * of one number, the first byte highest. The decoder takes just the text the encoder would write
 * for the same bytes, so decoding and encoding again gives the text unchanged.
 */
#include "Exercise.h"

namespace tesmarin {
namespace {

constexpr std::string_view Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// A character's six bits; -1 for one outside the alphabet.
int SixBits(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

std::string EncodeBase64(std::string_view bytes) {
    std::string out;
    // Counts a started group as a whole one: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t k = 0;
    for (; k + 3 <= bytes.size(); k += 3) {
        // Without the casts a byte of 0x80 or more could be a negative char, whose sign bits would
        // overwrite its neighbours in the group.
        const unsigned group = static_cast<unsigned char>(bytes[k]) << 16 |
                               static_cast<unsigned char>(bytes[k + 1]) << 8 |
                               static_cast<unsigned char>(bytes[k + 2]);
        for (int shift = 18; shift >= 0; shift -= 6)
            out += Alphabet[(group >> shift) & 63];
    }
    const std::size_t left = bytes.size() - k;
    if (left > 0) {
        unsigned group = static_cast<unsigned char>(bytes[k]) << 16;
        if (left == 2)
            group |= static_cast<unsigned char>(bytes[k + 1]) << 8;
        out += Alphabet[(group >> 18) & 63];
        out += Alphabet[(group >> 12) & 63];
        // One byte left fills two characters: 0x4D gives "TQ==".
        out += left == 2 ? Alphabet[(group >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t k = 0; k < text.size(); k += 4) {
        const bool last = k + 4 == text.size();
        int bits[4];
        int padding = 0;
        for (int j = 0; j < 4; ++j) {
            const char c = text[k + static_cast<std::size_t>(j)];
            // Padding only at the very end, in the last one or two places.
            if (c == '=' && last && j >= 2 && (j == 3 || text[k + 3] == '=')) {
                bits[j] = 0;
                ++padding;
                continue;
            }
            bits[j] = SixBits(c);
            // A "=" in a place the test above refuses gets -1 from SixBits, so "A===" and "AB=C"
            // end here.
            if (bits[j] < 0 || padding > 0)
                return std::nullopt;
        }
        // "TQ==" gives 0x4D0000 and the byte 0x4D; "TR==" gives 0x4D1000 and is refused.
        const unsigned group = static_cast<unsigned>(bits[0]) << 18 |
                               static_cast<unsigned>(bits[1]) << 12 |
                               static_cast<unsigned>(bits[2]) << 6 | static_cast<unsigned>(bits[3]);
        // The bits the padding leaves out must be zero: one text per bytes.
        if ((padding == 1 && (group & 0xFF) != 0) || (padding == 2 && (group & 0xFFFF) != 0))
            return std::nullopt;
        out += static_cast<char>((group >> 16) & 0xFF);
        if (padding < 2)
            out += static_cast<char>((group >> 8) & 0xFF);
        if (padding < 1)
            out += static_cast<char>(group & 0xFF);
    }
    return out;
}

} // namespace tesmarin
