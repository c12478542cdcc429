// The wiring pictures: the built-in drawings, a metafile of the working
// directory taking their place, and files that cannot take it.
#include "Picture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <vector>

using namespace krv;

namespace {

// A metafile written word by word: the placeable header, the standard header,
// a window of 100 x 50, a solid pure-red brush selected and a rectangle
// filling the window, then the end record.
QByteArray SmallMetafile()
{
    std::vector<std::uint16_t> w;
    // Placeable header: key, handle, bounding box, units per inch, reserved, checksum.
    const std::vector<std::uint16_t> placeable = {0xCDD7, 0x9AC6, 0, 0, 0, 100, 50, 1440, 0, 0};
    std::uint16_t sum = 0;
    for (std::uint16_t v : placeable)
        sum ^= v;
    w = placeable;
    w.push_back(sum);
    const std::vector<std::vector<std::uint16_t>> records = {
        {0x020B, 0, 0},                 // SETWINDOWORG y, x
        {0x020C, 50, 100},              // SETWINDOWEXT y, x
        {0x02FC, 0, 0x00FF, 0x0000, 0}, // CREATEBRUSHINDIRECT solid, RGB(255, 0, 0)
        {0x012D, 0},                    // SELECTOBJECT 0
        {0x041B, 50, 100, 0, 0},        // RECTANGLE bottom, right, top, left
        {0x0000},                       // end of file
    };
    std::size_t size = 9, maxRecord = 0;
    for (const auto& r : records) {
        size += r.size() + 2;
        maxRecord = std::max(maxRecord, r.size() + 2);
    }
    // Standard header: type, header words, version, size (two words), objects, largest record (two words), 0.
    const std::vector<std::uint16_t> header = {1,
                                               9,
                                               0x0300,
                                               std::uint16_t(size & 0xFFFF),
                                               std::uint16_t(size >> 16),
                                               1,
                                               std::uint16_t(maxRecord & 0xFFFF),
                                               std::uint16_t(maxRecord >> 16),
                                               0};
    w.insert(w.end(), header.begin(), header.end());
    for (const auto& r : records) {
        const std::uint32_t words = std::uint32_t(r.size() + 2);
        w.push_back(std::uint16_t(words & 0xFFFF));
        w.push_back(std::uint16_t(words >> 16));
        w.insert(w.end(), r.begin(), r.end());
    }
    QByteArray bytes;
    for (std::uint16_t v : w) {
        bytes.append(char(v & 0xFF));
        bytes.append(char(v >> 8));
    }
    return bytes;
}

QImage Render(TPicture& picture)
{
    picture.resize(200, 100);
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    picture.render(&image);
    return image;
}

} // namespace

class PictureTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_oldDir;

private slots:
    void init()
    {
        m_oldDir = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.path()));
        QFile::remove(QLatin1String(kInputsPictureFile));
    }
    void cleanup() { QDir::setCurrent(m_oldDir); }

    void builtInPicturesWithoutAFile()
    {
        for (const char* resource : {kInputsPictureResource, kOutputsPictureResource}) {
            TPicture picture{QLatin1String(resource), QLatin1String(kInputsPictureFile)};
            QVERIFY(!picture.Replaced());
            // The board's green is drawn in the middle.
            const QColor middle = Render(picture).pixelColor(100, 50);
            QVERIFY2(middle.green() > middle.red() + 20, qPrintable(middle.name()));
        }
    }

    void metafileReplacesTheInputsPicture()
    {
        QFile f{QLatin1String(kInputsPictureFile)};
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(SmallMetafile());
        f.close();
        QString why;
        const auto svg = MetafileToSvg(QLatin1String(kInputsPictureFile), why);
        QVERIFY2(svg.has_value(), qPrintable(why));
        TPicture picture{QLatin1String(kInputsPictureResource), QLatin1String(kInputsPictureFile)};
        QVERIFY(picture.Replaced());
        QCOMPARE(Render(picture).pixelColor(100, 50), QColor(255, 0, 0));
    }

    // Files libwmf cannot read keep the built-in picture and say why.
    void unreadableFilesKeepTheBuiltInPicture_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not a metafile") << QByteArray("this is plain text, not a picture at all");
        QTest::newRow("cut after the placeable header") << SmallMetafile().left(22);
        QByteArray badKey = SmallMetafile();
        badKey[0] = 0;
        QTest::newRow("placeable key wrong") << badKey;
    }
    void unreadableFilesKeepTheBuiltInPicture()
    {
        QFETCH(QByteArray, bytes);
        QFile f{QLatin1String(kInputsPictureFile)};
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        QString why;
        QVERIFY(!MetafileToSvg(QLatin1String(kInputsPictureFile), why).has_value());
        QVERIFY(!why.isEmpty());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not shown")));
        TPicture picture{QLatin1String(kInputsPictureResource), QLatin1String(kInputsPictureFile)};
        QVERIFY(!picture.Replaced());
        const QColor middle = Render(picture).pixelColor(100, 50);
        QVERIFY2(middle.green() > middle.red() + 20, qPrintable(middle.name()));
    }
};

QTEST_MAIN(PictureTest)
#include "PictureTest.moc"
