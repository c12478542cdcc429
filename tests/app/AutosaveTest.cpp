// Start-up over a damaged "default.cnt": the file is kept aside byte for byte
// before the exit save writes a new one, the status line names the copy, and
// no later start overwrites it. Special files stay as they are.
#include "ConfigFile.h"
#include "MainWindow.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include <memory>

using namespace krv;
using namespace krv::test;

namespace {

// A valid file of an edited store, as the program writes it.
QByteArray GoodFile()
{
    ConfigStore s;
    s.MainImage[2840] = 12;
    const QString path = QDir::temp().filePath(
        QStringLiteral("krv-autosave-test-%1.cnt").arg(QCoreApplication::applicationPid()));
    if (SaveConfigFile(s, QFile::encodeName(path).toStdString()) != 0)
        qFatal("cannot write %s", qPrintable(path));
    const QByteArray bytes = ReadAll(path);
    QFile::remove(path);
    return bytes;
}

QStringList KeptFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("default.cnt.damaged-*")}, QDir::AllEntries | QDir::System,
                                  QDir::Name);
}

} // namespace

class AutosaveTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WorkDir> m_dir;

    struct Run {
        QString note;  // the status line's message right after the start
        bool defaults; // the store held the factory configuration
        bool closed;   // the window closed (and wrote its autosave)
    };
    // Starts a window and closes it once its actions are enabled.
    static Run StartAndClose()
    {
        TForm1 window;
        window.show();
        Run run{window.statusBar()->currentMessage(), window.Store() == ConfigStore(), false};
        auto* timer = window.findChild<QTimer*>(QStringLiteral("Timer2"));
        run.closed = QTest::qWaitFor([timer] { return !timer->isActive(); }, 3000) && window.close();
        return run;
    }

private slots:
    void init() { m_dir = std::make_unique<WorkDir>(); }
    void cleanup() { m_dir.reset(); }

    void damagedAutosaveIsKept_data()
    {
        QTest::addColumn<QByteArray>("damaged");
        QTest::addColumn<QByteArray>("damagedAgain");
        const QByteArray good = GoodFile();
        QByteArray header = good, version = good, check = good;
        header[1] = 'k';
        version.replace(29, 5, "01.00");
        check[5327] = char(check[5327] ^ 0x01);
        QTest::newRow("short") << good.left(5327) << good.left(35);
        QTest::newRow("empty") << QByteArray() << QByteArray("x");
        QTest::newRow("header") << header << QByteArray(5328, 'x');
        QTest::newRow("version") << version << version;
        QTest::newRow("check byte") << check << check;
    }
    void damagedAutosaveIsKept()
    {
        QFETCH(QByteArray, damaged);
        QFETCH(QByteArray, damagedAgain);
        const QString autosave = m_dir->Path(QStringLiteral("default.cnt"));
        WriteAll(autosave, damaged);

        const Run first = StartAndClose();
        QVERIFY(first.closed);
        QVERIFY(first.defaults);
        const QStringList kept = KeptFiles(m_dir->Path());
        QCOMPARE(kept.size(), 1);
        QVERIFY2(QRegularExpression(
                     QStringLiteral("^default\\.cnt\\.damaged-\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d$"))
                     .match(kept[0])
                     .hasMatch(),
                 qPrintable(kept[0]));
        QCOMPARE(ReadAll(m_dir->Path(kept[0])), damaged);
        QCOMPARE(first.note, QStringLiteral("Файл default.cnt не загружен и сохранён как ") + kept[0]);
        // The exit save wrote a configuration of its own.
        ConfigStore loaded;
        QCOMPARE(LoadConfigFile(loaded, "default.cnt"), int(LoadOk));

        // A start over a good autosave keeps nothing; one over another damaged
        // file keeps it under another name.
        const Run good = StartAndClose();
        QVERIFY(good.closed);
        QCOMPARE(good.note, QString());
        QCOMPARE(KeptFiles(m_dir->Path()), kept);
        WriteAll(autosave, damagedAgain);
        const Run second = StartAndClose();
        QVERIFY(second.closed);
        const QStringList both = KeptFiles(m_dir->Path());
        QCOMPARE(both.size(), 2);
        QCOMPARE(ReadAll(m_dir->Path(kept[0])), damaged);
        const QString again = both[0] == kept[0] ? both[1] : both[0];
        QCOMPARE(ReadAll(m_dir->Path(again)), damagedAgain);
        QVERIFY(second.note.endsWith(again));
    }

    // A folder or a FIFO named "default.cnt" is no damaged file: no note, no copy, left as it is.
    void specialFilesStayUntouched_data()
    {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("folder") << false;
        QTest::newRow("FIFO") << true;
    }
    void specialFilesStayUntouched()
    {
        QFETCH(bool, fifo);
        const QString autosave = m_dir->Path(QStringLiteral("default.cnt"));
        if (fifo)
            QCOMPARE(::mkfifo(QFile::encodeName(autosave).constData(), 0644), 0);
        else
            QVERIFY(QDir(m_dir->Path()).mkdir(QStringLiteral("default.cnt")));
        const Run run = StartAndClose();
        QVERIFY(run.closed);
        QVERIFY(run.defaults);
        QCOMPARE(run.note, QString());
        QCOMPARE(KeptFiles(m_dir->Path()), QStringList());
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(autosave).constData(), &st), 0);
        QVERIFY(fifo ? S_ISFIFO(st.st_mode) : S_ISDIR(st.st_mode));
        if (!fifo)
            QCOMPARE(QDir(autosave).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }
};

QTEST_MAIN(AutosaveTest)
#include "AutosaveTest.moc"
