// Reading the pipeline pictures: the build's 8-bit BMPs are read directly and
// must come out exactly as Qt's own reader reads them; any other picture a
// teacher puts in their place is read by Qt; a damaged file reads as nothing,
// without reading past its end.
#include "chartview/PipePicture.h"

#include "UiTesting.h"
#include "chart/PictureFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

using namespace tesmarin;

namespace {

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage QtRead(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "BMP");
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

/// The same BMP stored top row first (a negative height).
QByteArray TopDown(QByteArray bytes, int width, int height) {
    const qsizetype pixelsAt = static_cast<uint8_t>(bytes[10]) | static_cast<uint8_t>(bytes[11])
                                                                     << 8;
    const qsizetype stride = (width + 3) / 4 * 4;
    QByteArray rows = bytes.mid(pixelsAt);
    for (int y = 0; y < height; ++y)
        bytes.replace(pixelsAt + y * stride, stride, rows.mid((height - 1 - y) * stride, stride));
    const qint32 negative = -height;
    for (int k = 0; k < 4; ++k)
        bytes[22 + k] = static_cast<char>((static_cast<quint32>(negative) >> (8 * k)) & 0xff);
    return bytes;
}

} // namespace

class PipePictureTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void BuildPicturesReadAsQtReadsThem_data() {
        QTest::addColumn<QString>("name");
        for (const char* name :
             {pictures::Simple5Stage, pictures::SharedIFStage, pictures::MultipleExStages})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void BuildPicturesReadAsQtReadsThem() {
        QFETCH(QString, name);
        const QByteArray bytes = Bytes(QDir(uitest::PictureDir()).filePath(name));
        QVERIFY(!bytes.isEmpty());
        const QImage direct = ui::ReadPaletteBmp(bytes);
        QVERIFY(!direct.isNull());
        QCOMPARE(direct.format(), QImage::Format_Indexed8);
        const QImage expected = QtRead(bytes);
        QCOMPARE(direct.convertToFormat(QImage::Format_RGB32), expected);
        const QImage topDown = ui::ReadPaletteBmp(TopDown(bytes, direct.width(), direct.height()));
        QCOMPARE(topDown.convertToFormat(QImage::Format_RGB32), expected);
    }

    void OtherPicturesAreReadByQt_data() {
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("true-colour BMP") << QByteArray("BMP");
        QTest::newRow("PNG under a BMP name") << QByteArray("PNG");
    }
    void OtherPicturesAreReadByQt() {
        QFETCH(QByteArray, format);
        QTemporaryDir dir;
        QImage drawn(40, 20, QImage::Format_RGB32);
        drawn.fill(QColor(10, 200, 30));
        QVERIFY(drawn.save(dir.filePath("Simple5Stage.BMP"), format.constData()));
        QVERIFY(ui::ReadPaletteBmp(Bytes(dir.filePath("Simple5Stage.BMP"))).isNull());
        const QImage read = ui::FindPicture("Simple5Stage.BMP", {dir.path()});
        QCOMPARE(read.convertToFormat(QImage::Format_RGB32), drawn);
    }

    // Every cut of a good file, and headers that claim more than the file holds.
    void DamagedFilesReadAsNothing() {
        const QByteArray good = Bytes(QDir(uitest::PictureDir()).filePath("Simple5Stage.BMP"));
        for (qsizetype length : {0, 2, 14, 53, 54, 1077, 1078, 5000}) {
            QVERIFY2(ui::ReadPaletteBmp(good.left(length)).isNull(),
                     qPrintable(QString::number(length)));
        }
        QVERIFY(ui::ReadPaletteBmp(good.left(good.size() - 1)).isNull());
        QByteArray tall = good;
        tall[23] = char(0x7f); // a height of millions of rows
        QVERIFY(ui::ReadPaletteBmp(tall).isNull());
        QByteArray farPixels = good;
        farPixels[13] = char(0x7f); // the pixels start far past the end
        QVERIFY(ui::ReadPaletteBmp(farPixels).isNull());
        // A file that is no picture at all is not one for Qt's reader either.
        QTemporaryDir dir;
        QFile text(dir.filePath("Simple5Stage.BMP"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("BM but no picture follows");
        text.close();
        QVERIFY(ui::FindPicture("Simple5Stage.BMP", {dir.path()}).isNull());
    }
};

QTEST_MAIN(PipePictureTest)
#include "PipePictureTest.moc"
