#include "PipePicture.h"

#include <QCoreApplication>
#include <QDir>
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

QImage FindPicture(const QString& fileName, const QStringList& dirs) {
    for (const QString& dir : dirs) {
        QImageReader reader(QDir(dir).filePath(fileName));
        QImage picture = reader.read();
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
    update();
}

void TPipePicture::paintEvent(QPaintEvent*) {
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), m_picture);
}

} // namespace tesmarin::ui
