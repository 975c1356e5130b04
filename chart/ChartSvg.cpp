/*
 * Builds an SVG document by appending markup to one string: the root element with its size, then
 * rectangles, lines and texts. SVG paints in document order, so lines cover the cell fills and
 * texts lie over both. Coordinates and sizes go through AppendNumber, while titles and text
 * content pass through PrintableUtf8 and then AppendXmlEscaped before they enter the markup. The
 * helpers append to the caller's string and keep no state of their own.
 */
#include "ChartExport.h"
#include "chart/ExportText.h"

#include <charconv>
#include <cmath>

namespace tesmarin {
namespace {

/// A coordinate with at most two decimals and no trailing zeros: "12", "40.5".
/// Written from whole hundredths, so every standard library prints it alike.
void AppendNumber(std::string& out, double value) {
    // Rounding comes first, so the sign and digits below agree: -0.004 rounds to 0 and prints "0",
    // not "-0", and 12.004 gives 1200 and prints "12". The value must be finite and still fit a
    // long long after the multiplication.
    const long long hundredths = std::llround(value * 100);
    if (hundredths < 0)
        out += '-';
    // Negating in unsigned arithmetic yields the magnitude even for the lowest long long, where a
    // signed minus would overflow.
    const unsigned long long size = hundredths < 0
                                        ? 0ULL - static_cast<unsigned long long>(hundredths)
                                        : static_cast<unsigned long long>(hundredths);
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, size / 100);
    out.append(digits, ec == std::errc() ? static_cast<std::size_t>(end - digits) : 0);
    const unsigned fraction = static_cast<unsigned>(size % 100);
    // The tenths digit is written even when it is zero, since 5 hundredths must read ".05"; a zero
    // in the last place is dropped, so 50 reads ".5".
    if (fraction != 0) {
        out += '.';
        out += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0)
            out += static_cast<char>('0' + fraction % 10);
    }
}

// The name goes into the markup unescaped, so callers must pass a plain attribute name.
void AppendAttribute(std::string& out, std::string_view name, double value) {
    out += ' ';
    out += name;
    out += "=\"";
    AppendNumber(out, value);
    out += '"';
}

void AppendColour(std::string& out, std::string_view name, DrawColour colour) {
    out += ' ';
    out += name;
    out += "=\"";
    out += HexColour(colour);
    out += '"';
}

std::string_view AnchorName(TextAnchor anchor) {
    switch (anchor) {
    case TextAnchor::Start:
        return "start";
    case TextAnchor::Middle:
        return "middle";
    case TextAnchor::End:
        return "end";
    }
    // Reached only by a value outside the three enumerators. With no default label, a compiler can
    // warn when a new anchor is left out.
    return {};
}

} // namespace

std::string DrawingAsSvg(const ChartDrawing& drawing) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"";
    AppendAttribute(out, "width", drawing.width);
    AppendAttribute(out, "height", drawing.height);
    // The viewBox repeats the width and height, so one drawing unit is one SVG unit at natural
    // size and the picture scales as a whole when shown larger or smaller.
    out += " viewBox=\"0 0 ";
    AppendNumber(out, drawing.width);
    out += ' ';
    AppendNumber(out, drawing.height);
    out += "\">\n";

    for (const DrawRect& rect : drawing.rects) {
        out += "<rect";
        AppendAttribute(out, "x", rect.x);
        AppendAttribute(out, "y", rect.y);
        AppendAttribute(out, "width", rect.width);
        AppendAttribute(out, "height", rect.height);
        AppendColour(out, "fill", rect.fill);
        // The title has to be a child element, which viewers show as a tooltip, so a rectangle
        // without one can close itself at once.
        if (rect.title.empty()) {
            out += "/>\n";
            continue;
        }
        out += "><title>";
        AppendXmlEscaped(out, PrintableUtf8(rect.title));
        out += "</title></rect>\n";
    }

    // The hint is inherited by the lines of this group alone; it asks for sharp edges over
    // smoothing and leaves the texts untouched.
    out += "<g shape-rendering=\"crispEdges\">\n";
    for (const DrawLine& line : drawing.lines) {
        out += "<line";
        AppendAttribute(out, "x1", line.x1);
        AppendAttribute(out, "y1", line.y1);
        AppendAttribute(out, "x2", line.x2);
        AppendAttribute(out, "y2", line.y2);
        AppendColour(out, "stroke", line.colour);
        AppendAttribute(out, "stroke-width", line.width);
        out += "/>\n";
    }
    out += "</g>\n";

    // The texts let the pointer through to the cells, so a held cell's
    // reason shows when the pointer rests on its mark.
    // A viewer without the font still lines the columns up with another
    // monospace one.
    out += "<g font-family=\"'";
    out += DrawingFont;
    out += "', monospace\"";
    AppendAttribute(out, "font-size", drawing.fontSize);
    // Without xml:space, runs of spaces inside a text would collapse and shift the characters
    // after them.
    out += " pointer-events=\"none\" xml:space=\"preserve\">\n";
    for (const DrawText& text : drawing.texts) {
        out += "<text";
        AppendAttribute(out, "x", text.x);
        AppendAttribute(out, "y", text.y);
        AppendColour(out, "fill", text.colour);
        // "start" is SVG's initial value for text-anchor, so leaving it out changes nothing.
        if (text.anchor != TextAnchor::Start) {
            out += " text-anchor=\"";
            out += AnchorName(text.anchor);
            out += '"';
        }
        if (text.bold)
            out += " font-weight=\"bold\"";
        out += '>';
        AppendXmlEscaped(out, PrintableUtf8(text.text));
        out += "</text>\n";
    }
    out += "</g>\n</svg>\n";
    return out;
}

} // namespace tesmarin
