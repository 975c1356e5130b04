// The picture of the pipeline between the editor frame and the chart frame,
// and where the programs find its file: the working directory first (a
// teacher may put a picture of their own there), then beside the executable,
// then the installed data folder.
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

namespace tesmarin::ui {

/// The folders searched for a picture, in order.
QStringList StandardPictureDirs();

/// An uncompressed BMP of 8 bits per pixel with a palette, as the build
/// draws the pictures; a null image for anything else or a damaged file.
QImage ReadPaletteBmp(QByteArrayView bytes);

/// The picture in that file, of any format Qt reads; a null image when it
/// cannot be read.
QImage ReadPicture(const QString& path);

/// The first readable picture of that name in the folders; a null image when
/// none can be read.
QImage FindPicture(const QString& fileName, const QStringList& dirs);

/// Draws its picture stretched over the whole of itself.
class TPipePicture : public QWidget {
public:
    explicit TPipePicture(QWidget* parent);
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    QPixmap m_shown; ///< the picture scaled to the control's size, made at the first paint
};

} // namespace tesmarin::ui
