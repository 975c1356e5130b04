#include "PipePicture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <cstdint>
#include <cstring>

namespace tesmarin::ui {

QStringList StandardPictureDirs() {
    const QString programDir = QCoreApplication::applicationDirPath();
    // An installed program finds its data relative to itself, wherever the
    // installation was put, and at the folder it was configured for.
    return {QDir::currentPath(), programDir,
            QDir::cleanPath(programDir + QStringLiteral("/../share/tesmarin")),
            QStringLiteral(TESMARIN_DATA_DIR)};
}

namespace {

uint32_t Little32(QByteArrayView bytes, qsizetype at) {
    uint32_t value = 0;
    for (int k = 3; k >= 0; --k)
        value = value << 8 | static_cast<uint8_t>(bytes[at + k]);
    return value;
}

uint16_t Little16(QByteArrayView bytes, qsizetype at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) |
                                 static_cast<uint8_t>(bytes[at + 1]) << 8);
}

bool LooksLikeBmp(QByteArrayView head) {
    return head.startsWith("BM");
}

} // namespace

QImage ReadPaletteBmp(QByteArrayView bytes) {
    // File header (14 bytes), then an info header of at least 40 bytes.
    constexpr qsizetype infoAt = 14;
    if (bytes.size() < infoAt + 40 || !LooksLikeBmp(bytes))
        return {};
    const uint32_t pixelsAt = Little32(bytes, 10);
    const uint32_t infoSize = Little32(bytes, infoAt);
    const auto width = static_cast<int32_t>(Little32(bytes, infoAt + 4));
    const auto height = static_cast<int32_t>(Little32(bytes, infoAt + 8));
    const uint16_t bitsPerPixel = Little16(bytes, infoAt + 14);
    const uint32_t compression = Little32(bytes, infoAt + 16);
    uint32_t colours = Little32(bytes, infoAt + 32);
    if (colours == 0)
        colours = 256;
    const int64_t rows = height < 0 ? -static_cast<int64_t>(height) : height;
    if (infoSize < 40 || bitsPerPixel != 8 || compression != 0 || colours > 256 || width <= 0 ||
        width > 16384 || rows <= 0 || rows > 16384)
        return {};
    const qint64 paletteAt = infoAt + infoSize;
    const qint64 stride = (static_cast<qint64>(width) + 3) / 4 * 4;
    if (paletteAt + 4 * static_cast<qint64>(colours) > pixelsAt ||
        pixelsAt + stride * rows > bytes.size())
        return {};

    QList<QRgb> table(256, qRgb(0, 0, 0)); // an index past the palette draws black
    for (uint32_t k = 0; k < colours; ++k) {
        const qsizetype at = paletteAt + 4 * static_cast<qsizetype>(k);
        table[k] = qRgb(static_cast<uint8_t>(bytes[at + 2]), static_cast<uint8_t>(bytes[at + 1]),
                        static_cast<uint8_t>(bytes[at]));
    }
    QImage picture(width, static_cast<int>(rows), QImage::Format_Indexed8);
    if (picture.isNull())
        return {};
    picture.setColorTable(table);
    for (int y = 0; y < rows; ++y) {
        // Rows are stored from the bottom up unless the height is negative.
        const qint64 stored = height > 0 ? rows - 1 - y : y;
        std::memcpy(picture.scanLine(y), bytes.constData() + pixelsAt + stored * stride,
                    static_cast<std::size_t>(width));
    }
    return picture;
}

QImage ReadPicture(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Our own pictures are 8-bit BMPs and are read here directly, from the
    // file mapped into memory rather than copied first. Anything else (a
    // teacher's own picture, maybe in another format under the same name)
    // goes to Qt's reader, which first looks through every image format it
    // has a plugin for.
    if (const uchar* mapped = file.map(0, file.size())) {
        QImage picture =
            ReadPaletteBmp(QByteArrayView(reinterpret_cast<const char*>(mapped), file.size()));
        if (!picture.isNull())
            return picture;
    }
    file.seek(0);
    QImageReader any(&file);
    return any.read();
}

QImage FindPicture(const QString& fileName, const QStringList& dirs) {
    for (const QString& dir : dirs) {
        QImage picture = ReadPicture(QDir(dir).filePath(fileName));
        if (!picture.isNull())
            return picture;
    }
    return {};
}

TPipePicture::TPipePicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PipeImage"));
}

void TPipePicture::SetPicture(const QImage& picture) {
    m_picture = picture;
    m_shown = QPixmap();
    update();
}

void TPipePicture::paintEvent(QPaintEvent*) {
    if (m_picture.isNull())
        return;
    // The window never changes size once shown, so the picture is scaled to
    // the control once and the scaled copy drawn from then on.
    if (m_shown.size() != size())
        m_shown = QPixmap::fromImage(
            m_picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_shown);
}

} // namespace tesmarin::ui
