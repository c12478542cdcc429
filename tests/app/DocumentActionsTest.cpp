// The window's JSON export and import and its report, with their dialogs
// answered by the test, in a working directory of its own.
#include "ConfigStore.h"
#include "Cp1251.h"
#include "FieldRules.h"
#include "MainWindow.h"
#include "WindowFixture.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

using namespace krv;
using namespace krv::test;

namespace {

QString SmsPassword(const ConfigStore& s) { return FromCp1251(FieldText(std::span(s.MainImage).subspan(43, 9))); }

} // namespace

class DocumentActionsTest : public QObject, public WindowFixture {
    Q_OBJECT

private slots:
    void init() { StartAnsweredWindow(); }
    void cleanup() { TearDown(); }

    // The export carries what the shown page holds, typed but not yet stored;
    // an import over it changes only what the text names and shows it.
    void exportThenImport()
    {
        Select(1);
        W<QLineEdit>("MaskEditPassword")->setText(QStringLiteral("typed7"));
        const QString exported = m_dir->Path(QStringLiteral("site.json"));
        ChooseFile(QStringLiteral("Экспорт в JSON"), exported);
        Run("FileExportJson");
        QVERIFY(ReadAll(exported).contains("\"MaskEditPassword\": \"typed7\""));

        const ConfigStore before = m_window->Store();
        const QString site = m_dir->Path(QStringLiteral("template.json"));
        WriteAll(site, R"({"Общие параметры соединений": {"MaskEditPassword": "fromjson", "EditModBusAddress": 9}})");
        ChooseFile(QStringLiteral("Импорт из JSON"), site);
        Run("FileImportJson");
        QCOMPARE(W<QLineEdit>("MaskEditPassword")->text(), QStringLiteral("fromjson"));
        QCOMPARE(SmsPassword(m_window->Store()), QStringLiteral("fromjson"));
        MainImageBytes expected = before.MainImage;
        EncodeText(std::span(expected).subspan(43, 9), "fromjson");
        expected[14] = 9;
        QVERIFY(m_window->Store().MainImage == expected);

        // The exported text brings the typed password back.
        ChooseFile(QStringLiteral("Импорт из JSON"), exported);
        Run("FileImportJson");
        QCOMPARE(W<QLineEdit>("MaskEditPassword")->text(), QStringLiteral("typed7"));
        QVERIFY(m_window->Store().MainImage == before.MainImage);
    }

    // A text with problems shows them all in one box and changes nothing.
    void importWithProblemsChangesNothing()
    {
        Select(1);
        const ConfigStore before = m_window->Store();
        const QString bad = m_dir->Path(QStringLiteral("bad.json"));
        WriteAll(bad, R"({"Общие параметры соединений": {"MaskEditPassword": "fromjson", "EditModBusAddress": 0,
                          "MaskEditPIN": "12ab"}})");
        ChooseFile(QStringLiteral("Импорт из JSON"), bad);
        m_answers->Then([this](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box) {
                m_failures << QStringLiteral("no message box");
                return;
            }
            const QString expected = QStringLiteral(
                "bad.json: Общие параметры соединений / EditModBusAddress: число 0 вне диапазона 1-247\n"
                "bad.json: Общие параметры соединений / MaskEditPIN: символ \"a\" не подходит к маске "
                "\"99999999;1; \"");
            if (box->windowTitle() != QStringLiteral("Импорт из JSON") ||
                box->text() != QStringLiteral("Конфигурация не изменена. Ошибок в файле: 2") ||
                box->informativeText() != expected || box->icon() != QMessageBox::Warning)
                m_failures << box->windowTitle() + QLatin1Char('/') + box->text() + QLatin1Char('/') +
                                  box->informativeText();
            box->accept();
        });
        Run("FileImportJson");
        QVERIFY(m_window->Store() == before);
        QCOMPARE(W<QLineEdit>("MaskEditPassword")->text(), QStringLiteral("lynx"));
    }

    // The report names the changed fields with their shown values, never a password.
    void reportHoldsTheChangesAndNoPassword()
    {
        Select(1);
        W<QLineEdit>("MaskEditPassword")->setText(QStringLiteral("hush42"));
        W<QLineEdit>("EditModBusAddress")->setText(QStringLiteral("17"));
        const QString report = m_dir->Path(QStringLiteral("report.html"));
        ChooseFile(QStringLiteral("Отчёт о конфигурации"), report);
        Run("FileReport");
        const QString html = QString::fromUtf8(ReadAll(report));
        QVERIFY2(html.contains(QStringLiteral("<td>Адрес устройства в сети Modbus</td><td>17</td>"
                                              "<td>1</td>")),
                 qPrintable(html));
        QVERIFY(html.contains(QStringLiteral("<td>Пароль доступа для SMS управления</td><td>задан</td>")));
        QVERIFY(html.contains(QStringLiteral("default.cnt")));
        // The wiring pictures of the inputs and outputs pages, inside the document.
        QCOMPARE(html.count(QStringLiteral("<img src=\"data:image/png;base64,")), 2);
        QVERIFY(html.contains(QStringLiteral("<h2>Входы</h2>")) && html.contains(QStringLiteral("<h2>Выходы</h2>")));
        QVERIFY(!html.contains(QStringLiteral("hush42")));
        QVERIFY(!html.contains(QStringLiteral("lynx")));
        QVERIFY2(!html.contains(QStringLiteral("Вход 1 /")), "only what differs from the factory's");
    }
};

QTEST_MAIN(DocumentActionsTest)
#include "DocumentActionsTest.moc"
