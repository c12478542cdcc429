// The file actions of the main window with their dialogs and message boxes
// answered by the test.
#include "ConfigFile.h"
#include "Cp1251.h"
#include "FieldRules.h"
#include "MainWindow.h"
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

using namespace krv;
using namespace krv::test;

namespace {

// Dialog captions the answers check against; kCaption is also the main window's caption, which the
// title checks compare with.
const QString kOpenCaption = QStringLiteral("Открытие файла конфигурации");
const QString kSaveCaption = QStringLiteral("Сохранение конфигурации");
const QString kCaption = QStringLiteral("Конфигуратор GSM контроллера KRV614");

// Takes the 9 bytes at offset 43 of the main image, which the page shows in MaskEditPassword, and
// decodes them from CP1251 so they compare with the page's QString.
QString SmsPassword(const ConfigStore& s) { return FromCp1251(FieldText(std::span(s.MainImage).subspan(43, 9))); }

} // namespace

// WindowFixture provides m_window, m_dir, m_answers and m_failures; QObject is needed for the
// private test slots.
class FileActionsTest : public QObject, public WindowFixture {
    Q_OBJECT

    // The configuration file dialog: also its filter, suffix and mode are
    // checked before `path` is chosen (an empty path cancels).
    void ChooseFile(const QString& title, const QString& path, QFileDialog::AcceptMode mode)
    {
        // The check callback runs on the dialog itself and records mismatches in m_failures
        // instead of asserting, so a wrong filter or mode is reported without stopping the answer
        // from choosing `path`.
        WindowFixture::ChooseFile(title, path, [=, this](QFileDialog* d) {
            if (d->nameFilters() != QStringList{QStringLiteral("Файлы конфигурации (*.cnt)")})
                m_failures << QStringLiteral("filter ") + d->nameFilters().join(QLatin1Char(';'));
            if (d->defaultSuffix() != QLatin1String("cnt") || d->acceptMode() != mode)
                m_failures << QStringLiteral("suffix or mode");
        });
    }
    void Message(const QString& caption, const QString& text, int buttons, int press)
    {
        // Answers are queued with Then in the order the window is expected to open them, so each
        // test queues its question, dialog and warning in that order before Run.
        m_answers->Then(AnswerMessage(caption, text, QMessageBox::Warning, buttons, press, &m_failures));
    }
    // "Сохранить изменения?", answered with `press`.
    void SaveChanges(QMessageBox::StandardButton press)
    {
        // The box must offer Save, Discard and Cancel with Save as the default button; `press`
        // picks the answer.
        m_answers->Then(AnswerQuestion(kCaption, QStringLiteral("Сохранить изменения?"), QMessageBox::Question,
                                       QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                       QMessageBox::Save, press, &m_failures));
    }
    // Types into a field as the user does (the field's text replaced).
    void Type(QLineEdit* edit, const QString& text)
    {
        // Without selectAll the keystrokes would be appended to the old text. Unlike setText,
        // keyClicks sends key events as a user's typing does.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    QString LongFolder()
    {
        // Two nested folders of 250 characters: every path inside is over 499.
        const QString a = m_dir->Path(QString(250, QLatin1Char('a')));
        const QString b = a + QLatin1Char('/') + QString(250, QLatin1Char('b'));
        QDir().mkpath(b);
        return b;
    }

private slots:
    // Each test gets a fresh window showing the default store and "default.cnt", which the refusal
    // tests compare against.
    void init() { StartAnsweredWindow(); }
    void cleanup() { TearDown(); }

    // Opening a good file replaces the shown page's edits and names the file.
    void openLoadsAndDecodes()
    {
        // "fromfile" goes into the same 9 bytes that SmsPassword reads. SaveConfigFile returns 0
        // on success.
        ConfigStore other;
        EncodeText(std::span(other.MainImage).subspan(43, 9), "fromfile");
        const QString path = m_dir->Path(QStringLiteral("other.cnt"));
        QCOMPARE(SaveConfigFile(other, path.toStdString()), 0);
        // The typed text differs from the store, so opening first asks to save; Discard drops it
        // and the open continues.
        Select(1);
        W<QLineEdit>("MaskEditPassword")->setText(QStringLiteral("typed"));
        SaveChanges(QMessageBox::Discard);
        ChooseFile(kOpenCaption, path, QFileDialog::AcceptOpen);
        Run("FileOpen1");
        QCOMPARE(W<QLineEdit>("MaskEditPassword")->text(), QStringLiteral("fromfile"));
        // The whole image must match the file byte for byte, not only the shown field, and the
        // file panel shows the full path.
        QVERIFY(m_window->Store().MainImage == other.MainImage);
        QCOMPARE(m_window->StatusPanelText(StatusPanel::File), path);
    }

    // Each row pairs the bytes of a file with the warning the window is expected to show.
    void openRefusals_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        ConfigStore s;
        // A valid file is built from the header text, the raw main image and the image's check
        // byte; each row below spoils one part of it.
        QByteArray file = QByteArray::fromStdString(ConfigFileHeader(s.MainImage));
        file += QByteArray(reinterpret_cast<const char*>(s.MainImage.data()), int(s.MainImage.size()));
        file += char(ImageCheckByte(s.MainImage));
        QByteArray changed = file;
        // Flips the lowest bit of byte 100 while the length and the trailing check byte stay as
        // written.
        changed[100] = char(changed[100] ^ 1);
        QByteArray oldVersion = file;
        // Replaces five bytes at offset 29 with "01.00"; this file gets the version message rather
        // than the unknown-format one.
        oldVersion.replace(29, 5, "01.00");
        QTest::newRow("changed byte") << changed << "Неизвестный формат файла";
        QTest::newRow("cut short") << file.left(5000) << "Неизвестный формат файла";
        QTest::newRow("header only") << file.left(35) << "Неизвестный формат файла";
        QTest::newRow("other version") << oldVersion
                                       << "Несоответствие версий! Файл не может быть использован для "
                                          "конфигурирования этого устройства.";
    }
    // A file that does not load leaves the store and the page as they were.
    void openRefusals()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QString path = m_dir->Path(QStringLiteral("bad.cnt"));
        WriteAll(path, content);
        Select(1);
        W<QLineEdit>("MaskEditPassword")->setText(QStringLiteral("typed"));
        // The whole store is snapshotted so that any partial load would show.
        const ConfigStore before = m_window->Store();
        SaveChanges(QMessageBox::Discard);
        ChooseFile(kOpenCaption, path, QFileDialog::AcceptOpen);
        Message(kOpenCaption, message, QMessageBox::Ok, QMessageBox::Ok);
        Run("FileOpen1");
        QVERIFY(m_window->Store() == before);
        QCOMPARE(W<QLineEdit>("MaskEditPassword")->text(), QStringLiteral("typed"));
        QCOMPARE(m_window->StatusPanelText(StatusPanel::File), QStringLiteral("default.cnt"));
    }

    void openRefusesLongPaths()
    {
        ConfigStore other;
        EncodeText(std::span(other.MainImage).subspan(43, 9), "long");
        const QString path = LongFolder() + QStringLiteral("/x.cnt");
        QVERIFY(path.size() > 499);
        // The library writes the file at this path without error, so the refusal comes from the
        // window's path length check, not from the file.
        QCOMPARE(SaveConfigFile(other, path.toStdString()), 0);
        ChooseFile(kOpenCaption, path, QFileDialog::AcceptOpen);
        Message(kOpenCaption, QStringLiteral("Невозможно открыть файл"), QMessageBox::Ok, QMessageBox::Ok);
        Run("FileOpen1");
        QVERIFY(m_window->Store() == ConfigStore());
    }

    void openCancelled()
    {
        // An empty path cancels the dialog; no message is queued and the store stays default.
        ChooseFile(kOpenCaption, QString(), QFileDialog::AcceptOpen);
        Run("FileOpen1");
        QVERIFY(m_window->Store() == ConfigStore());
    }

    // Saving encodes the shown page first, proposes the current name and
    // empties the administrator password.
    void saveWritesTheShownPage()
    {
        Select(1);
        W<QAbstractButton>("CheckBoxSysPassword")->click();
        W<QLineEdit>("MaskEditSysPassword")->setText(QStringLiteral("admin1"));
        W<QLineEdit>("MaskEditPassword")->setText(QStringLiteral("saved"));
        W<QLineEdit>("EditReqPeriodH")->setText(QStringLiteral("999"));
        const QString path = m_dir->Path(QStringLiteral("out.cnt"));
        // The answer is custom: the dialog must propose "default.cnt" in the work folder.
        // Mismatches are collected, then `path` is chosen anyway.
        m_answers->Then([&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            const QString proposed = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            if (proposed != QLatin1String("default.cnt") || d->directory() != QDir(m_dir->Path()))
                m_failures << QStringLiteral("proposed name ") + proposed + QStringLiteral(" in ") +
                                  d->directory().path();
            Choose(d, path);
        });
        Run("FileSave1");
        // The page shows what was stored.
        QCOMPARE(W<QLineEdit>("EditReqPeriodH")->text(), QStringLiteral("255"));
        QCOMPARE(m_window->StatusPanelText(StatusPanel::File), path);
        QCOMPARE(int(m_window->Store().MainImage[20]), 0);
        ConfigStore loaded;
        QCOMPARE(LoadConfigFile(loaded, path.toStdString()), 0);
        QCOMPARE(SmsPassword(loaded), QStringLiteral("saved"));
        // Typing 999 is stored as 255, and the page is refreshed from the store to show 255.
        QCOMPARE(int(loaded.MainImage[2840]), 255);
        QCOMPARE(int(loaded.MainImage[20]), 0);
        QCOMPARE(ReadAll(path).size(), 5328);
    }

    void saveAsksBeforeReplacing()
    {
        const QString path = m_dir->Path(QStringLiteral("exists.cnt"));
        WriteAll(path, "old content");
        // The text is written straight into the store, so byte 20 reads 'k' until a save clears
        // it.
        EncodeText(std::span(m_window->Store().MainImage).subspan(20, 9), "keep");
        ChooseFile(kSaveCaption, path, QFileDialog::AcceptSave);
        Message(kSaveCaption, QStringLiteral("Файл уже существует, заменить?"), QMessageBox::Yes | QMessageBox::No,
                QMessageBox::No);
        Run("FileSave1");
        QCOMPARE(ReadAll(path), QByteArray("old content"));
        // Answering No leaves the old file, the store and the file panel as they were.
        QCOMPARE(int(m_window->Store().MainImage[20]), int('k')); // untouched
        QCOMPARE(m_window->StatusPanelText(StatusPanel::File), QStringLiteral("default.cnt"));

        // The same steps answered Yes replace the file and name it in the panel.
        ChooseFile(kSaveCaption, path, QFileDialog::AcceptSave);
        Message(kSaveCaption, QStringLiteral("Файл уже существует, заменить?"), QMessageBox::Yes | QMessageBox::No,
                QMessageBox::Yes);
        Run("FileSave1");
        QCOMPARE(ReadAll(path).size(), 5328);
        QCOMPARE(m_window->StatusPanelText(StatusPanel::File), path);
    }

    void saveFailures()
    {
        EncodeText(std::span(m_window->Store().MainImage).subspan(20, 9), "pw");
        const QString longPath = LongFolder() + QStringLiteral("/x.cnt");
        ChooseFile(kSaveCaption, longPath, QFileDialog::AcceptSave);
        Message(kSaveCaption, QStringLiteral("Невозможно сохранить файл"), QMessageBox::Ok, QMessageBox::Ok);
        Run("FileSave1");
        QVERIFY(!QFile::exists(longPath));
        QCOMPARE(m_window->StatusPanelText(StatusPanel::File), QStringLiteral("default.cnt"));
        // Refused before any file operation: the password is still there.
        QCOMPARE(int(m_window->Store().MainImage[20]), int('p'));

        // Unlike the long path, this one passes the checks, so the failure happens at the write
        // itself.
        const QString missing = m_dir->Path(QStringLiteral("gone/x.cnt"));
        QDir().mkdir(m_dir->Path(QStringLiteral("gone")));
        m_answers->Then([&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            Choose(d, missing);
            // The folder disappears between the choice and the save.
            QDir().rmdir(m_dir->Path(QStringLiteral("gone")));
        });
        Message(kSaveCaption, QStringLiteral("Невозможно сохранить файл"), QMessageBox::Ok, QMessageBox::Ok);
        Run("FileSave1");
        // Byte 20 is already cleared when the write fails, and the failed save leaves it cleared,
        // while the file name stays unchanged.
        QCOMPARE(int(m_window->Store().MainImage[20]), 0);
        QCOMPARE(m_window->StatusPanelText(StatusPanel::File), QStringLiteral("default.cnt"));
    }

    void newRestoresDefaults()
    {
        ConfigStore other;
        EncodeText(std::span(other.MainImage).subspan(43, 9), "other");
        const QString path = m_dir->Path(QStringLiteral("other.cnt"));
        QCOMPARE(SaveConfigFile(other, path.toStdString()), 0);
        ChooseFile(kOpenCaption, path, QFileDialog::AcceptOpen);
        Run("FileOpen1");
        Select(1);
        QCOMPARE(W<QLineEdit>("MaskEditPassword")->text(), QStringLiteral("other"));
        m_window->Store().SystemParameters[0] = 7;
        Run("FileNew1");
        // "lynx" is what the default store shows in this field.
        QCOMPARE(W<QLineEdit>("MaskEditPassword")->text(), QStringLiteral("lynx"));
        QVERIFY(m_window->Store().MainImage == ConfigStore().MainImage);
        QCOMPARE(int(m_window->Store().SystemParameters[0]), 7);
        QCOMPARE(m_window->StatusPanelText(StatusPanel::File), QStringLiteral("default.cnt"));
    }

    // Edits since the last open, save or standard configuration mark the
    // caption (windowTitle() stays the caption) and make "Установить
    // стандартную конфигурацию" and "Открыть" ask first: Cancel keeps
    // everything, Save saves before going on, "Не сохранять" goes on.
    void unsavedEditsAskFirst()
    {
        QWindow* shown = m_window->windowHandle();
        auto* edit = W<QLineEdit>("MaskEditPassword");
        QCOMPARE(shown->title(), kCaption);
        Run("FileNew1"); // nothing edited: no question
        Select(1);
        Type(edit, QStringLiteral("typed"));
        // QTRY is used because the modified state may be reported only after events are processed.
        QTRY_VERIFY(m_window->isWindowModified());
        QCOMPARE(shown->title(), kCaption + QStringLiteral(" *"));
        QCOMPARE(m_window->windowTitle(), kCaption);

        // Ctrl+N, as the keyboard gives it.
        SaveChanges(QMessageBox::Cancel);
        // The window must be active for the Ctrl+N key event to reach its shortcut.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTest::keyClick(m_window.get(), Qt::Key_N, Qt::ControlModifier);
        // Run is not used for the shortcut, so the queued answer and m_failures are checked here
        // by hand.
        QTRY_COMPARE(m_answers->Pending(), 0);
        QVERIFY2(m_failures.isEmpty(), qPrintable(m_failures.join(QLatin1Char('|'))));
        QCOMPARE(edit->text(), QStringLiteral("typed"));
        QVERIFY(m_window->HasUnsavedEdits());

        const QString path = m_dir->Path(QStringLiteral("edited.cnt"));
        // Three answers in order: Save on the question, then the save dialog writes edited.cnt,
        // then the open dialog is cancelled with an empty path.
        SaveChanges(QMessageBox::Save);
        ChooseFile(kSaveCaption, path, QFileDialog::AcceptSave);
        ChooseFile(kOpenCaption, QString(), QFileDialog::AcceptOpen);
        Run("FileOpen1");
        ConfigStore saved;
        QCOMPARE(LoadConfigFile(saved, path.toStdString()), 0);
        QCOMPARE(SmsPassword(saved), QStringLiteral("typed"));
        // The save, not the cancelled open, clears the modified mark.
        QVERIFY(!m_window->isWindowModified());
        QCOMPARE(shown->title(), kCaption);

        Run("FileNew1"); // saved: no question
        QCOMPARE(edit->text(), QStringLiteral("lynx"));
        Type(edit, QStringLiteral("again"));
        QTRY_VERIFY(m_window->isWindowModified());
        SaveChanges(QMessageBox::Discard);
        // After Discard, FileNew1 goes on and the default "lynx" is shown again, unmarked.
        Run("FileNew1");
        QCOMPARE(edit->text(), QStringLiteral("lynx"));
        QVERIFY(!m_window->isWindowModified());
        QCOMPARE(shown->title(), kCaption);
        // Typed back to what is stored: nothing to ask.
        Type(edit, QStringLiteral("x"));
        Type(edit, QStringLiteral("lynx"));
        QVERIFY(!m_window->HasUnsavedEdits());
        // No question is queued here, so the open must go straight to the dialog, which is
        // cancelled.
        ChooseFile(kOpenCaption, QString(), QFileDialog::AcceptOpen);
        Run("FileOpen1");
    }
};

// Creates the application object and runs the private slots, with init and cleanup around each
// one.
QTEST_MAIN(FileActionsTest)
#include "FileActionsTest.moc"
