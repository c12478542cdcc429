// The clock and task scheduler page on its real widgets (offscreen): the
// factory image, task rows set in the grid and stored, crafted rows decoded
// and stored back, the action list change, the time zone rule, and the two
// clock fields with the set-clock buttons against a recording host.
#include "ClockPage.h"
#include "PageFixture.h"
#include "Records.h"
#include "widgets/CellGrid.h"
#include "widgets/MaskEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace krv;

namespace {

const int kPage = PageOf(PageGroup::Clock);

// Host the page talks to. It records every SetClockEditing argument and every text SendClock
// receives, and it answers each send with result, so a test can make a send fail. init assigns an
// empty instance, so each test starts with empty lists and Result::Ok.
class RecordingHost : public PageHost {
public:
    void SetClockEditing(bool editing) override { editingCalls << editing; }
    Result SendClock(const QString& text) override
    {
        sent << text;
        return result;
    }
    QList<bool> editingCalls;
    QStringList sent;
    Result result = Result::Ok;
};

// The next modal message box: its caption, text and icon; it is closed with OK.
struct SeenMessage {
    QString caption, text;
    // Stays -1, with empty texts, when no modal message box was active as the timer fired;
    // clockValidation relies on that empty text for its row without a message.
    int icon = -1;
};
// The zero-delay timer fires only once an event loop runs, such as the one a modal box runs while
// shown, so it must be queued before the press that opens the box. It then copies the box's
// caption, text and icon into seen and presses OK, so the test is not left waiting. If the active
// modal widget is not a message box at that moment, seen is left as it was.
void AnswerNextMessage(SeenMessage* seen)
{
    QTimer::singleShot(0, [seen] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            *seen = {box->windowTitle(), box->text(), int(box->icon())};
            box->button(QMessageBox::Ok)->click();
        }
    });
}

} // namespace

class ClockPageTest : public QObject {
    Q_OBJECT

    test::PageFixture<ClockPage> m_f;
    // Passed to the fixture by pointer in init, so the page's clock calls land here.
    RecordingHost m_host;

    // Looks a control up by object name through the fixture; the helpers below are shortcuts built
    // on it.
    template <typename T> T* C(const char* name) const { return m_f.C<T>(name); }
    TCellGrid* Grid() const { return C<TCellGrid>("StringGrid3"); }
    // Columns 12 and 13 of the task grid hold the action list and its parameter list; the boxes
    // sit in columns 1 and 3 to 11.
    QComboBox* Action(int row) const { return Grid()->CellControl<QComboBox>(row, 12); }
    QComboBox* Parameter(int row) const { return Grid()->CellControl<QComboBox>(row, 13); }
    QCheckBox* Box(int row, int col) const { return Grid()->CellControl<QCheckBox>(row, col); }
    // Grid rows are numbered from 1 below the fixed header row, while kTaskRows is indexed from 0,
    // so grid row r maps to task slot r - 1; the pointer gives that slot's 16 bytes in the store.
    std::uint8_t* Row(int row) { return &m_f.B(kTaskRows.At(row - 1)); }
    // Across these tests Enter shows the store on the controls and Leave writes the controls back,
    // which is why a test changes bytes before Enter and checks them after Leave.
    void Enter() { m_f.Enter(kPage); }
    void Leave() { m_f.Leave(kPage); }

private slots:
    // A fresh fixture per test, wired to an emptied host and already entered, so every test begins
    // on the factory image as the page shows it.
    void init()
    {
        m_host = {};
        m_f.Make(&m_host);
        Enter();
    }
    void cleanup() { m_f.Drop(); }

    void factoryImage()
    {
        auto* zone = C<QComboBox>("ComboBoxTimeZone");
        QCOMPARE(zone->count(), 26);
        QCOMPARE(zone->itemText(0), QStringLiteral("(GMT-12:00)"));
        QCOMPARE(zone->itemText(25), QStringLiteral("(GMT+13:00)"));
        QCOMPARE(zone->currentText(), QStringLiteral("(GMT+3:00) Москва, Санкт-Петербург, Тула"));
        // Nine rows include the fixed header row, leaving eight task rows; the 14 columns include
        // the fixed column.
        QCOMPARE(Grid()->RowCount(), 9);
        QCOMPARE(Grid()->ColCount(), 14);
        QCOMPARE(Grid()->Cell(0, 12), QStringLiteral("                Действие"));
        for (int r = 1; r <= 8; ++r) {
            QCOMPARE(Grid()->Cell(r, 0), QStringLiteral(" %1").arg(r));
            QCOMPARE(Grid()->Cell(r, 2), QStringLiteral("00:00"));
            for (int c : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11})
                QVERIFY(!Box(r, c)->isChecked());
            QCOMPARE(Action(r)->count(), 18);
            QCOMPARE(Action(r)->currentText(), QStringLiteral("Нет действия"));
            QVERIFY(Parameter(r)->isHidden());
        }
        // Only the first eight info input boxes are visible on this image.
        for (int i = 9; i <= 16; ++i)
            QVERIFY(C<QCheckBox>(qPrintable(QStringLiteral("CheckBoxInfoIn%1").arg(i)))->isHidden());
        QVERIFY(!C<QCheckBox>("CheckBoxInfoIn8")->isHidden());
        // A visit without changes must store back exactly what it found, byte for byte.
        const ConfigStore before = *m_f.store;
        Leave();
        QVERIFY(*m_f.store == before);
    }

    // Only the time column takes typing, through its mask.
    void onlyTheTimeIsTyped()
    {
        // Only column 2, the time, is editable; the boxes and lists in the other columns change
        // through their own controls.
        for (int c = 1; c < 14; ++c)
            QCOMPARE(Grid()->CanEdit(1, c), c == 2);
        QCOMPARE(Grid()->ColumnMask(2), QStringLiteral("!99:99;1;-"));
    }

    // The action list change: which items the parameter list gets and whether it shows.
    void actionListChange_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("items");
        QTest::addColumn<QString>("first");
        QTest::newRow("arm") << 1 << true << 7 << "Периметр 1";
        QTest::newRow("observation") << 2 << true << 7 << "Периметр 1";
        QTest::newRow("relay 1") << 3 << true << 17 << "нет реакции";
        QTest::newRow("output 5") << 9 << true << 17 << "нет реакции";
        QTest::newRow("profile 1") << 10 << false << 17 << "нет реакции";
        QTest::newRow("no action") << 0 << false << 17 << "нет реакции";
    }
    void actionListChange()
    {
        QFETCH(int, action);
        QFETCH(bool, shown);
        QFETCH(int, items);
        QFETCH(QString, first);
        // Starts from an action index other than the tested one (4 or 5) and from parameter item
        // 5. Setting the tested action is then a real change that runs the handler, and the reset
        // to item 0 can be seen. Item 5 exists in both the 7-item and the 17-item lists.
        Action(2)->setCurrentIndex(action == 5 ? 4 : 5);
        Parameter(2)->setCurrentIndex(5);
        Action(2)->setCurrentIndex(action);
        QCOMPARE(!Parameter(2)->isHidden(), shown);
        QCOMPARE(Parameter(2)->count(), items);
        QCOMPARE(Parameter(2)->itemText(0), first);
        QCOMPARE(Parameter(2)->currentIndex(), 0);
        // A profile after the perimeters hides the list and leaves its items.
        Action(3)->setCurrentIndex(1);
        Action(3)->setCurrentIndex(12);
        QVERIFY(Parameter(3)->isHidden());
        QCOMPARE(Parameter(3)->count(), 7);
    }

    // A row set on the page, its stored bytes, and the row shown again after a decode.
    void rowsStored_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("parameter");
        QTest::addColumn<QByteArray>("bytes"); // 5, 6, 12, 13, 14
        QTest::addColumn<QString>("shownTime");
        QTest::newRow("output 2, scenario 1") << "07:45" << 6 << 3 << QByteArray("\x07\x2D\x0C\x03\x03", 5) << "07:45";
        QTest::newRow("profile 8") << "23:59" << 17 << -1 << QByteArray("\x17\x3B\x10\x07\x00", 5) << "23:59";
        QTest::newRow("arm all perimeters") << "12:00" << 1 << 6 << QByteArray("\x0C\x00\x04\x06\x00", 5) << "12:00";
        QTest::newRow("observation, perimeter 3")
            << "01:02" << 2 << 2 << QByteArray("\x01\x02\x08\x02\x00", 5) << "01:02";
        // Hour and minute are cut to their bit widths, 5 and 6. 25 fits in 5 bits and stays; 70
        // keeps only its low 6 bits, 70 - 64 = 6, so the page later shows 25:06.
        QTest::newRow("25:70 cut to 5 and 6 bits")
            << "25:70" << 0 << 0 << QByteArray("\x19\x06\x00\x00\x00", 5) << "25:06";
        // A part that is not a number stores 0. A half-typed part keeps the digit typed: "12:3 "
        // stores minute 3, shown as 12:03.
        QTest::newRow("hour not a number") << "ab:12" << 0 << 0 << QByteArray("\x00\x0C\x00\x00\x00", 5) << "00:12";
        QTest::newRow("minute half typed") << "12:3 " << 0 << 0 << QByteArray("\x0C\x03\x00\x00\x00", 5) << "12:03";
    }
    void rowsStored()
    {
        QFETCH(QString, time);
        QFETCH(int, action);
        QFETCH(int, parameter);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shownTime);
        const int r = 4;
        // Set before this test's own Enter so the page decodes it. For actions 3 to 9 the expected
        // byte 13 below keeps this 0xA0; for other actions the byte is written whole.
        Row(r)[13] = 0xA0; // the high nibble of an output row's number is kept
        // Entering again, after init already entered, makes the page decode the byte just changed.
        Enter();
        Grid()->SetCell(r, 2, time);
        Action(r)->setCurrentIndex(action);
        if (parameter >= 0)
            Parameter(r)->setCurrentIndex(parameter);
        Box(r, 1)->setChecked(true);
        Box(r, 5)->setChecked(true);  // Ср
        Box(r, 11)->setChecked(true); // Инфо
        // Leaving writes the row. Byte 0, byte 4 and the 0x02 bit of byte 12 are compared with
        // fixed values because the same three boxes are ticked in every case.
        Leave();
        const std::uint8_t* t = Row(r);
        QCOMPARE(t[0], std::uint8_t(1));
        QCOMPARE(t[4], std::uint8_t(0x04));
        QCOMPARE(t[5], std::uint8_t(bytes[0]));
        QCOMPARE(t[6], std::uint8_t(bytes[1]));
        QCOMPARE(t[12], std::uint8_t(bytes[2] | 0x02));
        // Actions 3 to 9 are the relay and output rows of the data ("relay 1" is 3, "output 5" is
        // 9), and only they keep the preset high nibble of byte 13.
        const std::uint8_t b13 = action >= 3 && action <= 9 ? std::uint8_t(0xA0 | bytes[3]) : std::uint8_t(bytes[3]);
        QCOMPARE(t[13], b13);
        QCOMPARE(t[14], std::uint8_t(bytes[4]));

        // A second visit decodes what was just stored, so the time shows as the stored numbers
        // give it, not as it was typed.
        Enter();
        QCOMPARE(Grid()->Cell(r, 2), shownTime);
        QCOMPARE(Action(r)->currentIndex(), action);
        if (parameter >= 0)
            QCOMPARE(Parameter(r)->currentIndex(), parameter);
        QVERIFY(Box(r, 1)->isChecked() && Box(r, 5)->isChecked() && Box(r, 11)->isChecked());
        // Column 10 was never ticked and must stay clear after the round trip.
        QVERIFY(!Box(r, 10)->isChecked());
    }

    // Stored rows the lists cannot show, and what a visit stores back.
    void craftedRows_data()
    {
        QTest::addColumn<QByteArray>("row");    // the 16 stored bytes
        QTest::addColumn<int>("action");        // the action shown (-1 none)
        QTest::addColumn<QByteArray>("stored"); // the 16 bytes after a visit
        // Base row shared by every case; each case changes only the bytes it names.
        const QByteArray reserved("\x01\xAA\xBB\xCC\x80\xE0\xC0\x11\x22\x33\x44\x55\x00\x00\x00\x66", 16);
        // Reserved bytes and bits survive; bits 1-7 of byte 0 are written 0.
        QByteArray allReserved = reserved;
        // With byte 0 set to 0xFF, the expected result is the base row, whose byte 0 is 0x01, so
        // only bit 0 of byte 0 survives the visit.
        allReserved[0] = char(0xFF);
        QTest::newRow("reserved bits") << allReserved << 0 << reserved;
        QByteArray kind5 = reserved;
        // The kind is written from bit 2 up, as the shifts show: 5 << 2 | 1 is 0x15. After the
        // visit byte 12 is 0x01, with the kind cleared and the low bits kept, and byte 13 becomes
        // 0.
        kind5[12] = char(5 << 2 | 1);
        kind5[13] = 9;
        QByteArray kind5Back = kind5;
        kind5Back[12] = 1;
        kind5Back[13] = 0;
        QTest::newRow("kind 5 becomes no action") << kind5 << 0 << kind5Back;
        // An output row for output 9 names no output: shown as no action and kept
        // (not read as "Применить профиль 3").
        QByteArray output9 = reserved;
        output9[12] = char(3 << 2);
        output9[13] = char(0x59);
        output9[14] = 4;
        // Shown action -1 means no list item is selected; the row must still come back unchanged.
        QTest::newRow("output 9 kept") << output9 << -1 << output9;
        QByteArray profile9 = reserved;
        profile9[12] = char(4 << 2 | 2);
        profile9[13] = 9;
        QTest::newRow("profile 10 kept") << profile9 << -1 << profile9;
        QByteArray output7 = reserved;
        output7[12] = char(3 << 2);
        output7[13] = 7;
        output7[14] = 2;
        QTest::newRow("output 8 kept") << output7 << -1 << output7;
        QByteArray relay2 = reserved;
        relay2[12] = char(3 << 2);
        relay2[13] = char(0xF1);
        relay2[14] = 16;
        // A row the lists can show also round-trips: it shows action 4 and is stored back as it
        // was.
        QTest::newRow("relay 2, scenario 14") << relay2 << 4 << relay2;
        QByteArray perimeter = reserved;
        perimeter[12] = char(1 << 2);
        perimeter[13] = 9; // no such perimeter choice: stored back as no selection
        QByteArray perimeterBack = perimeter;
        perimeterBack[13] = char(0xFF);
        // The arm action shows, but byte 13 holds a choice with no list item, so the visit writes
        // 0xFF there.
        QTest::newRow("arm, perimeter choice 9") << perimeter << 1 << perimeterBack;
    }
    void craftedRows()
    {
        QFETCH(QByteArray, row);
        QFETCH(int, action);
        QFETCH(QByteArray, stored);
        const int r = 8;
        // The crafted bytes go into the last task slot before Enter, so the page decodes them on
        // entry.
        std::copy(row.begin(), row.end(), Row(r));
        const ConfigStore before = *m_f.store;
        Enter();
        QCOMPARE(Action(r)->currentIndex(), action);
        Leave();
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(Row(r)), 16).toHex(' '), stored.toHex(' '));
        // Every byte outside the slot's 16 must equal its value before the visit; the first
        // difference fails and names its index.
        for (std::size_t i = 0; i < kMainImageSize; ++i)
            if ((i < kTaskRows.At(r - 1) || i >= kTaskRows.At(r - 1) + 16) &&
                m_f.store->MainImage[i] != before.MainImage[i])
                QFAIL(qPrintable(QStringLiteral("byte %1 changed").arg(i)));
    }

    // In these rows the item is the stored value plus 12: -12 gives 0, 0 gives 12, and +13 gives
    // 25. Values outside -12..13 select no item, and the visit writes -13 back. Examples are 14
    // (14 + 12 = 26, past the last item 25) and -13.
    void timeZone_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("storedBack");
        QTest::newRow("-12") << -12 << 0 << -12;
        QTest::newRow("+13") << 13 << 25 << 13;
        QTest::newRow("0") << 0 << 12 << 0;
        QTest::newRow("+14") << 14 << -1 << -13;
        QTest::newRow("-13") << -13 << -1 << -13;
    }
    void timeZone()
    {
        QFETCH(int, stored);
        QFETCH(int, item);
        QFETCH(int, storedBack);
        // Stored through int8_t so that a negative value lands as its two's-complement byte; it is
        // read back the same way below.
        m_f.store->MainImage[2672] = std::uint8_t(std::int8_t(stored));
        Enter();
        QCOMPARE(C<QComboBox>("ComboBoxTimeZone")->currentIndex(), item);
        Leave();
        QCOMPARE(std::int8_t(m_f.store->MainImage[2672]), std::int8_t(storedBack));
    }

    // The info message boxes and the daylight-saving flag reach their bits;
    // bit 7 of the outputs byte is written 0.
    void infoMessageBits()
    {
        // Bit 7 of byte 2678 is set beforehand. The expected 0x40 afterwards shows that the visit
        // clears it while the R7 box sets bit 6.
        m_f.store->MainImage[2678] = 0x80;
        Enter();
        C<QCheckBox>("CheckBoxInfoIn1")->setChecked(true);
        C<QCheckBox>("CheckBoxInfoIn16")->setChecked(true);
        C<QCheckBox>("CheckBoxInfoR7")->setChecked(true);
        C<QCheckBox>("CheckBoxDSTEnable")->setChecked(true);
        Leave();
        // In1 sets bit 0 of 2676, In16 sets bit 7 of 2677, and the daylight-saving box sets bit 0
        // of 2673.
        QCOMPARE(m_f.store->MainImage[2676], std::uint8_t(0x01));
        QCOMPARE(m_f.store->MainImage[2677], std::uint8_t(0x80));
        QCOMPARE(m_f.store->MainImage[2678], std::uint8_t(0x40));
        QCOMPARE(m_f.store->MainImage[2673], std::uint8_t(0x01));
    }

    void clockFields()
    {
        // The panel is shown and made active so that setFocus and button presses really move the
        // keyboard focus, which the editing calls to the host depend on.
        QWidget* panel = m_f.page->Panel();
        panel->show();
        panel->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(panel));
        auto* controller = C<TMaskEdit>("MaskEditContrCurTime");
        auto* pc = C<TMaskEdit>("MaskEditPCCurTime");
        StatusRecord status;
        status.year = 7;
        status.month = 3;
        status.day = 9;
        status.hour = 14;
        status.minute = 5;
        m_f.page->ShowLive({kPage, true, status, false, {}});
        // Fields come out as two-digit day, month, year, hour, minute and second. Day 9, month 3
        // and year 7 become 09.03.07, and the second, not set here, shows 00.
        QCOMPARE(controller->text(), QStringLiteral("09.03.07 14:05:00"));
        // The PC field is filled in the same 17-character layout.
        QCOMPARE(pc->text().size(), 17);

        // While the field has the focus it is the user's.
        controller->setFocus();
        // Gaining the focus reports editing to the host exactly once.
        QCOMPARE(m_host.editingCalls, QList<bool>{true});
        controller->selectAll();
        // Twelve digits fill the day-to-second positions of the mask in order.
        QTest::keyClicks(controller, QStringLiteral("010203040506"));
        pc->clear();
        status.day = 28;
        // Two further live updates, one without a status, leave the focused controller field as
        // typed, while the PC field is filled again after being cleared.
        m_f.page->ShowLive({kPage, false, std::nullopt, false, {}});
        m_f.page->ShowLive({kPage, true, status, false, {}});
        QCOMPARE(controller->text(), QStringLiteral("01.02.03 04:05:06"));
        QVERIFY(!pc->text().isEmpty());

        // Pressing "Установить" takes the focus: the typed text is pending and sent.
        m_host.result = Result::Failed;
        // A mouse press, unlike click(), moves the focus to the button. The field therefore
        // reports editing off and its typed text becomes pending before the button sends it.
        QTest::mousePress(C<QPushButton>("Button2"), Qt::LeftButton);
        QTest::mouseRelease(C<QPushButton>("Button2"), Qt::LeftButton);
        QCOMPARE(m_host.editingCalls, (QList<bool>{true, false}));
        QCOMPARE(m_host.sent, QStringList{QStringLiteral("01.02.03 04:05:06")});
        // Result::Failed leaves the pending text in place for a later attempt.
        QCOMPARE(m_f.page->PendingClockText(), QStringLiteral("01.02.03 04:05:06")); // a failed send keeps it
        m_host.result = Result::Ok;
        // The focus has already left the field, so click() sends the pending text again, and
        // Result::Ok clears it.
        C<QPushButton>("Button2")->click();
        QCOMPARE(m_host.sent.size(), 2);
        QCOMPARE(m_f.page->PendingClockText(), QString());
        C<QPushButton>("Button2")->click(); // nothing pending: nothing sent
        QCOMPARE(m_host.sent.size(), 2);

        // "Синхро." sends the PC time shown, without validation.
        pc->setText(QStringLiteral("99.99.99 99:99:99"));
        C<QPushButton>("Button3")->click();
        QCOMPARE(m_host.sent.last(), QStringLiteral("99.99.99 99:99:99"));
    }

    // "Установить" validates the typed time in the order day, month, year,
    // hour, minute: a message box, the text dropped, nothing sent.
    void clockValidation_data()
    {
        // Each row types twelve digits as day, month, year, hour, minute and second. The row with
        // both hour 24 and minute 60 reports only the hour, so the checks stop at the first
        // failure in the order above.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("day 32") << "320110100000"
                                << "Не верно установлено число";
        QTest::newRow("month 13") << "011310100000"
                                  << "Не верно установлен месяц";
        QTest::newRow("hour 24, minute 60") << "010110246000"
                                            << "Не верно установлены часы";
        QTest::newRow("minute 60") << "010110236000"
                                   << "Не верно установлены минуты";
        // Day, month and all time parts at zero pass, and the second is not checked, so no message
        // box opens and the text is sent.
        QTest::newRow("zeros and second 99") << "000000000099"
                                             << "";
    }
    void clockValidation()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QWidget* panel = m_f.page->Panel();
        panel->show();
        panel->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(panel));
        auto* controller = C<TMaskEdit>("MaskEditContrCurTime");
        controller->setFocus();
        controller->clear();
        QTest::keyClicks(controller, typed);
        SeenMessage seen;
        // Queued before the press, so it is waiting when the message box opens.
        AnswerNextMessage(&seen);
        QTest::mousePress(C<QPushButton>("Button2"), Qt::LeftButton);
        QTest::mouseRelease(C<QPushButton>("Button2"), Qt::LeftButton);
        // With no box opened, seen.text keeps its empty value and so matches the empty message of
        // that row.
        QCOMPARE(seen.text, message);
        if (message.isEmpty()) {
            QCOMPARE(m_host.sent, QStringList{QStringLiteral("00.00.00 00:00:99")});
            return;
        }
        QCOMPARE(seen.caption, QStringLiteral("Установка времени и даты"));
        QCOMPARE(seen.icon, int(QMessageBox::Warning));
        QVERIFY(m_host.sent.isEmpty());
        // After a refused time nothing remains pending to be sent later.
        QCOMPARE(m_f.page->PendingClockText(), QString());
    }
};

QTEST_MAIN(ClockPageTest)
#include "ClockPageTest.moc"
