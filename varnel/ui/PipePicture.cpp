#include "PipePicture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace tesmarin::ui {

QStringList StandardPictureDirs() {
    const QString programDir = QCoreApplication::applicationDirPath();
    // An installed program finds its data relative to itself, wherever the
    // installation was put, and at the folder it was configured for.
    return {QDir::currentPath(), programDir,
            QDir::cleanPath(programDir + QStringLiteral("/../share/tesmarin")),
            QStringLiteral(TESMARIN_DATA_DIR)};
}

QImage ReadPicture(const QString& path) {
    if (!QFileInfo::exists(path))
        return {};
    // Read as the BMP it is named; only a file that is not one (a teacher's
    // own picture in another format) makes the reader look at every image
    // format it knows, which costs the loading of all of them.
    QImageReader bmp(path, "BMP");
    QImage picture = bmp.read();
    if (picture.isNull()) {
        QImageReader any(path);
        any.setDecideFormatFromContent(true);
        picture = any.read();
    }
    return picture;
}

QString LocatePicture(const QString& fileName, const QStringList& dirs) {
    for (const QString& dir : dirs) {
        const QString path = QDir(dir).filePath(fileName);
        if (!QFileInfo::exists(path))
            continue;
        QImageReader bmp(path, "BMP");
        if (bmp.canRead())
            return path;
        QImageReader any(path);
        any.setDecideFormatFromContent(true);
        if (any.canRead())
            return path;
    }
    return {};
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
