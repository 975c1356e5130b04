// Draws the pipeline pictures the two programs show above their charts and
// writes them as BMP files into the first folder given on the command line,
// each also as SVG under the same base name (Simple5Stage.svg, ...) for the
// web page: one list of marks per picture, painted once and written once.
// Every stage box carries the name the chart writes for that stage, taken from the
// machines' own stage tables, so a picture never disagrees with the chart.
//
//   Simple5Stage.BMP      IF, ID, EX, MEM, WB
//   SharedIFStage.BMP     IF0, IF1, ID, EX, MEM, WB
//   MultipleExStages.BMP  IF, ID, then EX / M0..M6 / A0..A3 side by side, MEM, WB
//
// and the programs' icons for the desktop's menus into the second folder, as
// PNG files in the icon theme's layout (icons/hicolor/<n>x<n>/apps/varnel.png,
// moskar.png): a chart's staircase of stage cells, five stages per row for Varnel, rows
// through the integer unit, the multiplier and the adder for Moskar.
//
// Pipeline registers stand between the stages as grey bars. The pictures are
// drawn at twice the size the windows first show them at, so they stay sharp
// when a window is scaled up, and written with a palette of 256 colours: a
// third of the bytes of true colour, and read several times faster at start-up.
#include "PictureDrawing.h"
#include "chart/PictureFiles.h"
#include "moskar/core/MoskarStages.h"
#include "varnel/core/StageTables.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using tesmarin::varnel::PipeKind;

const QColor Ink(30, 40, 60);
const QColor SharedFill(214, 228, 244);
const QColor ExecuteFill(214, 238, 214);
const QColor MultiplyFill(250, 228, 196);
const QColor AddFill(232, 218, 246);
const QColor RegisterFill(150, 156, 166);

using tesmarin::pictures::Box;
using tesmarin::pictures::Head;
using tesmarin::pictures::Label;
using tesmarin::pictures::Line;
using tesmarin::pictures::PictureDrawing;

PictureDrawing Blank(int width, int height) {
    return PictureDrawing{QSize(width, height), Qt::white, {}};
}

void DrawStage(PictureDrawing& picture, const QRectF& box, const QString& name, const QColor& fill,
               int textPixels) {
    picture.marks.emplace_back(Box{box, fill, Ink, 3, 10});
    picture.marks.emplace_back(Label{box, name, Ink, textPixels});
}

void DrawRegister(PictureDrawing& picture, const QRectF& bar) {
    picture.marks.emplace_back(Box{bar, RegisterFill, Ink, 2, 0});
}

/// A horizontal arrow at height y from x1 to x2, its head at x2.
void DrawArrow(PictureDrawing& picture, double x1, double x2, double y) {
    picture.marks.emplace_back(Line{QPointF(x1, y), QPointF(x2 - 10, y), Ink, 3});
    picture.marks.emplace_back(
        Head{{QPointF(x2, y), QPointF(x2 - 12, y - 7), QPointF(x2 - 12, y + 7)}, Ink});
}

QString StageName(const tesmarin::varnel::StageTables& tables, uint16_t stage) {
    const std::string_view name = tables.Name(stage);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

/// One row of stages with a register between each two, every register named
/// after the stages on its two sides ("IF/ID", "EX/MEM").
PictureDrawing DrawFiveStagePipe(PipeKind pipe) {
    using tesmarin::varnel::StageRole;
    const tesmarin::varnel::StageTables& tables = tesmarin::varnel::TablesOf(pipe);
    std::vector<QString> names;
    for (uint16_t s = tables.Stage(StageRole::FirstFetch); s <= tables.Stage(StageRole::WriteBack);
         ++s)
        names.push_back(StageName(tables, s));

    PictureDrawing picture = Blank(2034, 190);
    const double margin = 24;
    const double registerWidth = 18;
    const double link = 44; // arrow from a box to a register, and on to the next box
    const auto count = static_cast<double>(names.size());
    const double boxWidth =
        (picture.size.width() - 2 * margin - (count - 1) * (registerWidth + 2 * link)) / count;
    const double boxTop = 40;
    const double boxHeight = 104;
    const double middle = boxTop + boxHeight / 2;

    double x = margin;
    for (std::size_t k = 0; k < names.size(); ++k) {
        DrawStage(picture, QRectF(x, boxTop, boxWidth, boxHeight), names[k], SharedFill, 44);
        x += boxWidth;
        if (k + 1 == names.size())
            break;
        DrawArrow(picture, x, x + link, middle);
        const QRectF bar(x + link, 18, registerWidth, 144);
        DrawRegister(picture, bar);
        picture.marks.emplace_back(Label{QRectF(bar.center().x() - 80, 162, 160, 26),
                                         names[k] + QLatin1Char('/') + names[k + 1], Ink, 22});
        DrawArrow(picture, bar.right(), bar.right() + link, middle);
        x = bar.right() + link;
    }
    return picture;
}

/// IF and ID, then the three execution units side by side (the integer unit
/// EX, the multiplier M0..M6, the adder A0..A3), then MEM and WB, which the
/// units share.
PictureDrawing DrawMultiUnitPipe() {
    namespace mk = tesmarin::moskar;
    auto name = [](int16_t stage) { return QString::fromLatin1(mk::StageName(stage)); };

    PictureDrawing picture = Blank(2144, 284);
    const double margin = 16;
    const double registerWidth = 12;
    const double link = 14;
    const double step = registerWidth + 2 * link;
    const int multiplyStages = mk::LastMulStage - mk::FirstMulStage + 1;
    const int addStages = mk::LastAddStage - mk::FirstAddStage + 1;
    // The multiplier is the longest way through: IF, ID, M0..M6, MEM, WB.
    const int longest = 4 + multiplyStages;
    const double boxWidth = (picture.size.width() - 2 * margin - (longest - 1) * step) / longest;
    const double laneHeight = 70;
    const double laneTops[3] = {14, 107, 200};
    const double sharedTop = 72;
    const double sharedHeight = 140;
    const double middle = sharedTop + sharedHeight / 2;
    const double barTop = 6;
    const double barHeight = 272;

    double x = margin;
    auto sharedStage = [&](int16_t stage, bool registerAfter) {
        DrawStage(picture, QRectF(x, sharedTop, boxWidth, sharedHeight), name(stage), SharedFill,
                  40);
        x += boxWidth;
        if (!registerAfter)
            return;
        DrawArrow(picture, x, x + link, middle);
        DrawRegister(picture, QRectF(x + link, barTop, registerWidth, barHeight));
        x += link + registerWidth;
    };
    sharedStage(mk::FetchStage, true);
    DrawArrow(picture, x, x + link, middle);
    x += link;
    sharedStage(mk::DecodeStage, true);

    // The units start together after the register behind ID.
    const double unitsLeft = x;
    const double unitsRight =
        unitsLeft + link + multiplyStages * boxWidth + (multiplyStages - 1) * step + link;
    auto lane = [&](double top, int16_t first, int count, const QColor& fill) {
        const double centre = top + laneHeight / 2;
        double lx = unitsLeft;
        DrawArrow(picture, lx, lx + link, centre);
        lx += link;
        for (int k = 0; k < count; ++k) {
            DrawStage(picture, QRectF(lx, top, boxWidth, laneHeight),
                      name(static_cast<int16_t>(first + k)), fill, 34);
            lx += boxWidth;
            if (k + 1 == count)
                break;
            DrawArrow(picture, lx, lx + link, centre);
            DrawRegister(picture, QRectF(lx + link, top - 4, registerWidth, laneHeight + 8));
            DrawArrow(picture, lx + link + registerWidth, lx + step, centre);
            lx += step;
        }
        DrawArrow(picture, lx, unitsRight, centre);
    };
    lane(laneTops[0], mk::ExecuteStage, 1, ExecuteFill);
    lane(laneTops[1], mk::FirstMulStage, multiplyStages, MultiplyFill);
    lane(laneTops[2], mk::FirstAddStage, addStages, AddFill);

    x = unitsRight;
    DrawRegister(picture, QRectF(x, barTop, registerWidth, barHeight));
    x += registerWidth;
    DrawArrow(picture, x, x + link, middle);
    x += link;
    sharedStage(mk::MemoryStage, true);
    DrawArrow(picture, x, x + link, middle);
    x += link;
    sharedStage(mk::WriteBackStage, false);
    return picture;
}

/// The picture with a palette of its 256 most frequent colours: the fills, the
/// ink and the white take nearly every pixel; the few blended edge pixels
/// beyond them take the nearest colour of the palette.
QImage WithPalette(const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            ++counts[line[x]];
    }
    std::vector<std::pair<int, QRgb>> byCount;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        byCount.emplace_back(it.value(), it.key());
    // Equal counts go by colour, so the palette, and with it the file's bytes,
    // do not follow the hash table's seed: a rebuild gives the same package.
    std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    QList<QRgb> palette;
    for (std::size_t k = 0; k < byCount.size() && k < 256; ++k)
        palette.append(byCount[k].second);
    return rgb.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither);
}

// The icons' stage colours: fetch and decode, the integer unit, the
// multiplier, the adder, memory and write-back.
const QColor FrontColour(70, 110, 180);
const QColor IntegerColour(60, 150, 80);
const QColor MultiplyColour(230, 140, 40);
const QColor AddColour(140, 90, 190);
const QColor MemoryColour(100, 110, 130);
const QColor WriteBackColour(40, 50, 70);

/// One row of the icon's chart: the colour of each stage, from the row's first cycle.
using IconRow = std::vector<QColor>;

/// A rounded tile in the window's colour with the rows as a staircase on it:
/// row k starts k cycles after row 0, as in the programs' charts.
QImage DrawIcon(int size, const QColor& tile, const std::vector<IconRow>& rows) {
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    const double edge = size / 16.0;
    const QRectF area(edge, edge, size - 2 * edge, size - 2 * edge);
    painter.setPen(QPen(Ink, std::max(1.0, size / 48.0)));
    painter.setBrush(tile);
    painter.drawRoundedRect(area, size / 6.0, size / 6.0);

    std::size_t columns = 0;
    for (std::size_t k = 0; k < rows.size(); ++k)
        columns = std::max(columns, k + rows[k].size());
    const QRectF chart = area.adjusted(size / 10.0, size / 7.0, -size / 10.0, -size / 7.0);
    const double cellWidth = chart.width() / static_cast<double>(columns);
    const double rowHeight = chart.height() / static_cast<double>(rows.size());
    const double gap = std::max(0.5, size / 64.0);
    painter.setPen(Qt::NoPen);
    for (std::size_t k = 0; k < rows.size(); ++k)
        for (std::size_t c = 0; c < rows[k].size(); ++c) {
            painter.setBrush(rows[k][c]);
            painter.drawRect(QRectF(chart.left() + static_cast<double>(k + c) * cellWidth + gap / 2,
                                    chart.top() + static_cast<double>(k) * rowHeight + gap / 2,
                                    cellWidth - gap, rowHeight - gap));
        }
    return icon;
}

QImage DrawVarnelIcon(int size) {
    const IconRow row = {FrontColour, FrontColour, IntegerColour, MemoryColour, WriteBackColour};
    return DrawIcon(size, QColor(191, 205, 219), {row, row, row, row});
}

QImage DrawMoskarIcon(int size) {
    const QColor F = FrontColour;
    const QColor E = IntegerColour;
    const QColor M = MultiplyColour;
    const QColor A = AddColour;
    const QColor R = MemoryColour;
    const QColor W = WriteBackColour;
    return DrawIcon(size, QColor(192, 220, 192),
                    {{F, F, E, R, W}, {F, F, M, M, M, M, R, W}, {F, F, A, A, R, W}});
}

/// Writes both programs' icons at the sizes menus ask for.
bool SaveIcons(const QDir& folder) {
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString apps = QStringLiteral("icons/hicolor/%1x%1/apps").arg(size);
        if (!folder.mkpath(apps))
            return false;
        for (const auto& [name, icon] : {std::pair{"varnel.png", DrawVarnelIcon(size)},
                                         std::pair{"moskar.png", DrawMoskarIcon(size)}}) {
            const QString path = folder.filePath(apps + QLatin1Char('/') + QLatin1String(name));
            if (!icon.save(path, "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
                return false;
            }
        }
    }
    return true;
}

/// Writes the picture as an 8-bit BMP under its file name and as SVG under
/// the same base name, titled with that name.
bool Save(const PictureDrawing& picture, const QDir& folder, const char* fileName) {
    const QString path = folder.filePath(QLatin1String(fileName));
    if (!WithPalette(tesmarin::pictures::Paint(picture)).save(path, "BMP")) {
        std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
        return false;
    }
    const QString baseName = QFileInfo(path).completeBaseName();
    QSaveFile svg(folder.filePath(baseName + QStringLiteral(".svg")));
    if (svg.open(QIODevice::WriteOnly) &&
        svg.write(tesmarin::pictures::WriteSvg(picture, baseName)) >= 0 && svg.commit())
        return true;
    std::fprintf(stderr, "cannot write %s\n", svg.fileName().toLocal8Bit().constData());
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PICTURE-FOLDER ICON-FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const bool saved =
        Save(DrawFiveStagePipe(PipeKind::SimplePipe), folder, tesmarin::pictures::Simple5Stage) &&
        Save(DrawFiveStagePipe(PipeKind::SplitFetchPipe), folder,
             tesmarin::pictures::SharedIFStage) &&
        Save(DrawMultiUnitPipe(), folder, tesmarin::pictures::MultipleExStages) &&
        SaveIcons(QDir(QString::fromLocal8Bit(argv[2])));
    return saved ? 0 : 1;
}
