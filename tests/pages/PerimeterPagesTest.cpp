// The four perimeter pages on their one panel (offscreen): the record, the
// Arm In mode, the mirror bit, the input links, and the TouchMemory key table
// whose codes, names and profiles every page writes while the permissions
// stay per perimeter; presented keys and the live texts.
#include "PageFixture.h"
#include "PerimeterPages.h"
#include "Records.h"
#include "widgets/CellGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

using namespace krv;

namespace {

// Page number of perimeter 0-3 in the Perimeter group; init enters perimeter 1's page, so tests
// that start editing without Enter are on that page.
int Page(int perimeter) { return PageOf(PageGroup::Perimeter, perimeter); }
// Image offset of key slot k, counted from 0, so table row r maps to Slot(r - 1): keyCodes writes
// row 2 and reads Slot(1).
std::size_t Slot(int k) { return kKeySlots.At(k); }
std::size_t Record(int p) { return kPerimeterRecords.At(p); }
// Byte 56 of an input's record holds two bits per perimeter: perimeter p uses bits 2p and 2p+1.
// For example, 0b11'10'01'10 gives perimeter 1 code 2 and perimeter 4 code 3.
std::size_t Link(int input) { return kInputRecords.At(input) + 56; }

} // namespace

class PerimeterPagesTest : public QObject {
    Q_OBJECT

    test::PageFixture<PerimeterPages> m_f;

    // Looks a widget up by object name through the fixture; all four pages share one panel, so
    // each lookup returns the same widget whichever perimeter is shown.
    template <typename T> T* C(const char* name) const { return m_f.C<T>(name); }
    // Key table: row 0 is the header and rows 1-32 are the keys. Column 0 is the number, 1 the
    // code, 2 the name, 3 and 4 the arm and disarm boxes, and 5 the profile.
    TCellGrid* Keys() const { return C<TCellGrid>("StringGridPerimTouch"); }
    QCheckBox* Arm(int row) const { return Keys()->CellControl<QCheckBox>(row, 3); }
    QCheckBox* Disarm(int row) const { return Keys()->CellControl<QCheckBox>(row, 4); }
    QString Message() const { return C<QLabel>("LabelPerimetersActionDiscription")->text(); }
    // Returns a reference into the main image, so a test can poke bytes before Enter and read what
    // Leave wrote.
    std::uint8_t& B(std::size_t offset) { return m_f.B(offset); }
    QByteArray Bytes(std::size_t offset, int n) const
    {
        // Copies n image bytes so they can be compared with byte literals; the caller keeps offset
        // + n inside the image.
        return QByteArray(reinterpret_cast<const char*>(m_f.store->MainImage.data() + offset), n);
    }
    // Enter followed by Leave makes the page decode its bytes and then encode them back without
    // any edit in between.
    void Visit(int perimeter)
    {
        m_f.Enter(Page(perimeter));
        m_f.Leave(Page(perimeter));
    }

private slots:
    void init()
    {
        // A fresh store and page for every test, so pokes and edits from one test never reach the
        // next.
        m_f.Make();
        m_f.Enter(Page(0));
    }
    void cleanup() { m_f.Drop(); }

    void factoryImage()
    {
        // Snapshot of the whole store; each Leave below must write back exactly what was decoded.
        const ConfigStore before = *m_f.store;
        for (int p = 0; p < 4; ++p) {
            m_f.Enter(Page(p));
            QCOMPARE(C<QLineEdit>("ComboBoxPerimetrName")->text(), QStringLiteral("ПЕРИМЕТР%1").arg(p + 1));
            QVERIFY(C<QRadioButton>("RadioButtonPerimPulsAD")->isChecked());
            QCOMPARE(C<QSpinBox>("UpDownPerimDelayARM")->value(), 0);
            QCOMPARE(C<QComboBox>("ComboBoxPCDtoRele7")->currentText(), QStringLiteral("нет реакции"));
            QCOMPARE(C<QComboBox>("ComboBoxPArmToProfile")->currentText(), QStringLiteral("Не применять профиль"));
            // Perimeter 1 shows the label, and the other three show the mirror checkbox instead.
            QCOMPARE(C<QLabel>("LabelRedirectToOut")->isHidden(), p != 0);
            QCOMPARE(C<QCheckBox>("CheckBoxRedirectToOut")->isHidden(), p == 0);
            for (int r = 1; r <= 32; ++r) {
                // An empty code cell is 16 blanks rather than an empty string, matching the code
                // column's mask.
                QCOMPARE(Keys()->Cell(r, 1), QString(16, QLatin1Char(' ')));
                QCOMPARE(Keys()->Cell(r, 2), QString());
                QCOMPARE(Keys()->Cell(r, 5), QStringLiteral("-"));
                QVERIFY(!Arm(r)->isChecked() && !Disarm(r)->isChecked());
            }
            // Leaving each page in turn checks that encoding the factory bytes changes nothing,
            // for every perimeter.
            m_f.Leave(Page(p));
            QVERIFY(*m_f.store == before);
        }
        m_f.Enter(Page(1));
        QCOMPARE(C<QCheckBox>("CheckBoxRedirectToOut")->text(),
                 QStringLiteral("Отображать режим (ОХРАНА/НАБЛЮДЕНИЕ) на выходе  1"));
        // 33 rows: the header plus 32 key slots.
        QCOMPARE(Keys()->RowCount(), 33);
        QCOMPARE(Keys()->Cell(0, 1), QStringLiteral("Код ключа TOUCH"));
        QCOMPARE(Keys()->Cell(32, 0), QStringLiteral(" 32"));
        // Only code, name and profile are editable; the arm and disarm columns are checkboxes
        // placed in the cells.
        for (int c = 1; c < 6; ++c)
            QCOMPARE(Keys()->CanEdit(1, c), c == 1 || c == 2 || c == 5);
        QCOMPARE(Keys()->ColumnMask(1), QStringLiteral("!>aaaaaaaaaaaaaaaa;1; "));
        QCOMPARE(Keys()->ColumnMask(2), QStringLiteral("aaaaaaaaaaaaaaaa;0; "));
        QCOMPARE(Keys()->ColumnMask(5), QStringLiteral("9;0; "));
    }

    // A key code cell: the stored 8 bytes (most significant first) and the code shown after a decode.
    void keyCodes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("shown");
        const QByteArray empty(8, '\0');
        QTest::newRow("16 digits") << "00000000000000FF" << QByteArray("\0\0\0\0\0\0\0\xFF", 8) << "00000000000000FF";
        QTest::newRow("FF right-aligned") << "FF" << QByteArray("\0\0\0\0\0\0\0\xFF", 8) << "00000000000000FF";
        QTest::newRow("ABC") << "ABC" << QByteArray("\0\0\0\0\0\0\x0A\xBC", 8) << "0000000000000ABC";
        QTest::newRow("lower case, blanks around")
            << "  1a2b3c4d5e6f7081  " << QByteArray("\x1A\x2B\x3C\x4D\x5E\x6F\x70\x81", 8) << "1A2B3C4D5E6F7081";
        QTest::newRow("17 digits") << "00000000000000FF0" << empty << QString(16, QLatin1Char(' '));
        QTest::newRow("not hex") << "12G4" << empty << QString(16, QLatin1Char(' '));
        QTest::newRow("0x prefix") << "0x12" << empty << QString(16, QLatin1Char(' '));
        QTest::newRow("sign") << "-1" << empty << QString(16, QLatin1Char(' '));
        QTest::newRow("blanks") << QString(16, QLatin1Char(' ')) << empty << QString(16, QLatin1Char(' '));
    }
    void keyCodes()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, stored);
        QFETCH(QString, shown);
        // Row 2 stands for Slot(1). The name and arm box are filled in so the test can see they
        // are written even when the code is rejected.
        Keys()->SetCell(2, 1, typed);
        Keys()->SetCell(2, 2, QStringLiteral("Иванов"));
        Arm(2)->setChecked(true);
        m_f.Leave(Page(0));
        // Hex strings make a failing comparison readable. Rejected input (17 digits, non-hex,
        // prefix, sign, blanks) stores eight zero bytes.
        QCOMPARE(Bytes(Slot(1), 8).toHex(), stored.toHex());
        // Name and flags are written whatever the code.
        QCOMPARE(Bytes(Slot(1) + 8, 7), QByteArray("\xC8\xE2\xE0\xED\xEE\xE2\0", 7));
        // Byte 25 holds the permission bits. Arm on perimeter 1 is bit 0, so 0x01.
        QCOMPARE(B(Slot(1) + 25), std::uint8_t(0x01));
        m_f.Enter(Page(0));
        QCOMPARE(Keys()->Cell(2, 1), shown);
        // An all-zero code marks the slot empty. After decoding, its stored name and arm bit are
        // not shown.
        const bool emptySlot = stored == QByteArray(8, '\0');
        QCOMPARE(Keys()->Cell(2, 2), emptySlot ? QString() : QStringLiteral("Иванов"));
        QCOMPARE(Arm(2)->isChecked(), !emptySlot);
    }

    // Names: at most 16 characters, zero-filled, byte 24 always 0; bytes
    // behind a stored terminator are not shown and are zeroed.
    void keyNames()
    {
        // A non-zero code, so the slot counts as used and its name is decoded.
        Keys()->SetCell(1, 1, QStringLiteral("1"));
        Keys()->SetCell(1, 2, QStringLiteral("ABCDEFGHIJKLMNOPQ"));
        m_f.Leave(Page(0));
        // The 17-character name is cut to 16 and byte 24 is written 0.
        QCOMPARE(Bytes(Slot(0) + 8, 17), QByteArray("ABCDEFGHIJKLMNOP\0", 17));
        // A stale byte 24 and a terminator placed at the third name byte; decoding must stop at
        // the first zero.
        B(Slot(0) + 24) = 'Z';
        B(Slot(0) + 10) = 0;
        m_f.Enter(Page(0));
        QCOMPARE(Keys()->Cell(1, 2), QStringLiteral("AB"));
        m_f.Leave(Page(0));
        // Re-encoding "AB" zero-fills bytes 2-16, which clears both the old tail and the 'Z'.
        QCOMPARE(Bytes(Slot(0) + 8, 17), QByteArray("AB\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 17));
    }

    void profiles_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("nibble");
        QTest::addColumn<QString>("shown");
        QTest::newRow("3") << "3" << 3 << "3";
        QTest::newRow("8") << "8" << 8 << "8";
        QTest::newRow("9 is none") << "9" << 0 << "-";
        QTest::newRow("0 is none") << "0" << 0 << "-";
        QTest::newRow("dash") << "-" << 0 << "-";
        // Leading blanks are skipped and the digits before other text are used, so " 5x" gives
        // profile 5. "12", "9" and "0" fall outside 1-8 and store nibble 0, shown as "-".
        QTest::newRow("digits then text") << " 5x" << 5 << "5";
        QTest::newRow("12") << "12" << 0 << "-";
    }
    void profiles()
    {
        QFETCH(QString, typed);
        QFETCH(int, nibble);
        QFETCH(QString, shown);
        B(Slot(3) + 26) = 0xA0; // the high nibble is kept
        B(Slot(3) + 7) = 1;     // a key
        // Entering again makes the page decode the bytes just poked.
        m_f.Enter(Page(0));
        Keys()->SetCell(4, 5, typed);
        m_f.Leave(Page(0));
        // Only the low nibble changes. For example, "3" gives 0xA3 and "9" gives 0xA0.
        QCOMPARE(B(Slot(3) + 26), std::uint8_t(0xA0 | nibble));
        // Perimeter 3's page shows the same profile, since that column is shared.
        m_f.Enter(Page(2));
        QCOMPARE(Keys()->Cell(4, 5), shown);
    }

    // Codes, names and profiles are shared; the permission bits are the shown perimeter's.
    void sharedColumnsPerPerimeterPermissions()
    {
        Keys()->SetCell(1, 1, QStringLiteral("0102030405060708"));
        Keys()->SetCell(1, 5, QStringLiteral("3"));
        Arm(1)->setChecked(true);
        m_f.Leave(Page(0));
        m_f.Enter(Page(1));
        QCOMPARE(Keys()->Cell(1, 1), QStringLiteral("0102030405060708"));
        QCOMPARE(Keys()->Cell(1, 5), QStringLiteral("3"));
        // Arm bits are per perimeter, so perimeter 2 shows the key unarmed although perimeter 1
        // armed it.
        QVERIFY(!Arm(1)->isChecked());
        Disarm(1)->setChecked(true);
        Keys()->SetCell(1, 2, QStringLiteral("Петров"));
        m_f.Leave(Page(1));
        // 0x09 combines perimeter 1's arm bit 0 (0x01) with perimeter 2's disarm bit 3 (0x08). The
        // name set on perimeter 2 goes into the shared name bytes.
        QCOMPARE(B(Slot(0) + 25), std::uint8_t(0x09));
        m_f.Enter(Page(2)); // a third page writes the shared columns as it shows them
        m_f.Leave(Page(2));
        m_f.Enter(Page(0));
        QVERIFY(Arm(1)->isChecked());
        QVERIFY(!Disarm(1)->isChecked());
        QCOMPARE(Keys()->Cell(1, 2), QStringLiteral("Петров"));
        QCOMPARE(B(Slot(0) + 25), std::uint8_t(0x09));
    }

    // The Arm In mode: 0, 3, 2 check their buttons; another stored mode checks
    // none, whatever the previous page showed, and keeps its byte.
    void armInMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("checked");
        QTest::newRow("0") << 0 << "RadioButtonPerimPulsAD";
        QTest::newRow("3") << 3 << "RadioButtonPerimPulsARM";
        QTest::newRow("2") << 2 << "RadioButtonPerimTouchAD";
        QTest::newRow("1") << 1 << "";
        QTest::newRow("200") << 200 << "";
    }
    void armInMode()
    {
        QFETCH(int, mode);
        QFETCH(QString, checked);
        // Perimeter 1's mode 3 checks RadioButtonPerimPulsARM when Visit(0) decodes it. Because
        // the buttons are shared, perimeter 2's page must clear it for modes 1 and 200.
        B(Record(0) + 18) = 3; // the page visited before shows "импульс > 3 Сек. + TouchMemory"
        B(Record(1) + 18) = std::uint8_t(mode);
        Visit(0);
        m_f.Enter(Page(1));
        for (const char* name : {"RadioButtonPerimPulsAD", "RadioButtonPerimPulsARM", "RadioButtonPerimTouchAD"})
            QCOMPARE(C<QRadioButton>(name)->isChecked(), checked == QLatin1String(name));
        m_f.Leave(Page(1));
        // A mode that has no button is written back unchanged, not replaced by a default.
        QCOMPARE(B(Record(1) + 18), std::uint8_t(mode));
        C<QRadioButton>("RadioButtonPerimTouchAD")->click();
        m_f.Leave(Page(1));
        // Clicking the Touch button stores mode 2.
        QCOMPARE(B(Record(1) + 18), std::uint8_t(2));
    }

    // Input links: code 1 grayed, 2 checked, 3 shown clear and stored 0; the
    // other perimeters' bits stay; inputs 9-16 are hidden but travel.
    void inputLinks()
    {
        B(Link(0)) = 0b11'10'01'10; // perimeter 1: 2, 2: 1, 3: 2, 4: 3
        // Perimeter 2's bits of input 12 hold code 1, which decodes as partially checked even
        // though that box is hidden.
        B(Link(11)) = 0b00'00'01'00;
        m_f.Enter(Page(1));
        QCOMPARE(C<QCheckBox>("CheckBoxInput1LinkType")->checkState(), Qt::PartiallyChecked);
        QCOMPARE(C<QCheckBox>("CheckBoxInput12LinkType")->checkState(), Qt::PartiallyChecked);
        QVERIFY(C<QCheckBox>("CheckBoxInput12LinkType")->isHidden());
        C<QCheckBox>("CheckBoxInput12LinkType")->setCheckState(Qt::Checked);
        m_f.Leave(Page(1));
        // Checking stores code 2 in perimeter 2's bits 2-3 and leaves the other bits of the byte
        // as they were.
        QCOMPARE(B(Link(11)), std::uint8_t(0b00'00'10'00));
        QCOMPARE(B(Link(0)), std::uint8_t(0b11'10'01'10));
        m_f.Enter(Page(3));
        // Perimeter 4's code 3 on input 1 shows as unchecked. On leaving, its bits 6-7 are written
        // 0, giving 0b00'10'01'10.
        QCOMPARE(C<QCheckBox>("CheckBoxInput1LinkType")->checkState(), Qt::Unchecked);
        m_f.Leave(Page(3));
        QCOMPARE(B(Link(0)), std::uint8_t(0b00'10'01'10));
        m_f.Enter(Page(0));
        QCOMPARE(C<QCheckBox>("CheckBoxInput1LinkType")->checkState(), Qt::Checked);
    }

    // Perimeter 1 leaves byte 2817 alone; perimeters 2-4 own bits 4-6, one each.
    void mirrorBits()
    {
        // 0x8F leaves bits 4-6 clear. Perimeter 1 owns none of them and must not write the byte.
        B(2817) = 0x8F;
        Visit(0);
        QCOMPARE(B(2817), std::uint8_t(0x8F));
        m_f.Enter(Page(3));
        C<QCheckBox>("CheckBoxRedirectToOut")->setChecked(true);
        m_f.Leave(Page(3));
        // Perimeter 4 owns bit 6, so 0x8F | 0x40 = 0xCF.
        QCOMPARE(B(2817), std::uint8_t(0xCF));
        m_f.Enter(Page(1));
        // The shared box is reloaded from each page's own bit: perimeter 2's bit 4 is clear, and
        // perimeter 4's bit 6 is set.
        QVERIFY(!C<QCheckBox>("CheckBoxRedirectToOut")->isChecked());
        m_f.Enter(Page(3));
        QVERIFY(C<QCheckBox>("CheckBoxRedirectToOut")->isChecked());
    }

    // The record's own bytes: an action above 16 shows nothing and is stored
    // as 255; the reserved bytes 40-46 are kept; byte 50 is written 0.
    void recordBytes()
    {
        // An action of 17 has no list item, so the combo shows index -1 and Leave stores 255.
        B(Record(2) + 21) = 17;
        for (int i = 40; i <= 46; ++i)
            B(Record(2) + std::size_t(i)) = std::uint8_t(i);
        B(Record(2) + 50) = 0x5A;
        // A delay of 250 shows as 240 on the spin box and is written back as 240.
        B(Record(2) + 17) = 250;
        m_f.Enter(Page(2));
        QCOMPARE(C<QComboBox>("ComboBoxPArmToRele3")->currentIndex(), -1);
        QCOMPARE(C<QSpinBox>("UpDownPerimDelayARM")->value(), 240);
        m_f.Leave(Page(2));
        QCOMPARE(B(Record(2) + 21), std::uint8_t(255));
        QCOMPARE(B(Record(2) + 50), std::uint8_t(0));
        QCOMPARE(B(Record(2) + 17), std::uint8_t(240));
        for (int i = 40; i <= 46; ++i)
            QCOMPARE(B(Record(2) + std::size_t(i)), std::uint8_t(i));
    }

    void addTouchedKey()
    {
        const QString a = QStringLiteral("00000000000000A1");
        m_f.Enter(Page(1));
        C<QLabel>("LabelPerimetersActionDiscription")->setText(QStringLiteral("старое"));
        // The first empty row, row 1, takes the code with name "KEY" plus the row number, both
        // boxes checked and no profile. The message label is cleared.
        m_f.page->AddTouchedKey(a);
        QCOMPARE(Keys()->Cell(1, 1), a);
        QCOMPARE(Keys()->Cell(1, 2), QStringLiteral("KEY1"));
        QCOMPARE(Keys()->Cell(1, 5), QStringLiteral("-"));
        QVERIFY(Arm(1)->isChecked() && Disarm(1)->isChecked());
        QCOMPARE(Message(), QString());

        // Rows 1-3 used: the next key goes to row 4; one already present changes nothing.
        Keys()->SetCell(2, 1, QStringLiteral("00000000000000B2"));
        Keys()->SetCell(3, 1, QStringLiteral("00000000000000C3"));
        // Rows 1-3 are taken, so the key lands in row 4 as "KEY4". A code already in the table
        // only sets the message, and row 5 stays empty.
        m_f.page->AddTouchedKey(QStringLiteral("00000000000000D4"));
        QCOMPARE(Keys()->Cell(4, 2), QStringLiteral("KEY4"));
        m_f.page->AddTouchedKey(QStringLiteral("00000000000000C3"));
        QCOMPARE(Message(), QStringLiteral("Ключ с кодом: 00000000000000C3, уже внесен в таблицу"));
        QCOMPARE(Keys()->Cell(5, 1), QString(16, QLatin1Char(' ')));

        // The key reaches the store on leaving, with this perimeter's permissions.
        m_f.Leave(Page(1));
        QCOMPARE(Bytes(Slot(3), 8), QByteArray("\0\0\0\0\0\0\0\xD4", 8));
        QCOMPARE(Bytes(Slot(3) + 8, 5), QByteArray("KEY4\0", 5));
        // Perimeter 2's arm bit 2 and disarm bit 3 give 0x0C.
        QCOMPARE(B(Slot(3) + 25), std::uint8_t(0x0C));

        // Fills all 32 code cells with the 16-digit hex numbers 1-32, so no row is free for the
        // next key.
        for (int r = 1; r <= 32; ++r)
            Keys()->SetCell(r, 1, QStringLiteral("%1").arg(r, 16, 16, QLatin1Char('0')).toUpper());
        m_f.page->AddTouchedKey(QStringLiteral("FFFFFFFFFFFFFFFF"));
        QCOMPARE(Message(), QStringLiteral("Вся память использована"));
    }

    void liveSteps()
    {
        m_f.Enter(Page(2));
        QLabel* title = m_f.page->Header();
        QVERIFY(title);
        TouchKeyRecord key;
        key.code = {0, 0, 0, 0, 0, 0, 0x12, 0xAB};
        key.flags = 0x01;
        // With flags 0x01 nothing is added and the header stays unpainted. With 0x03 the code goes
        // into row 1 and the header turns red.
        m_f.page->ShowLive({Page(2), true, std::nullopt, false, key});
        QCOMPARE(Keys()->Cell(1, 1), QString(16, QLatin1Char(' ')));
        QVERIFY(!title->autoFillBackground());
        key.flags = 0x03;
        m_f.page->ShowLive({Page(2), true, std::nullopt, false, key});
        QCOMPARE(Keys()->Cell(1, 1), QStringLiteral("00000000000012AB"));
        QVERIFY(title->autoFillBackground());
        QCOMPARE(title->palette().color(QPalette::Window), QColor(255, 0, 0));
        // Presenting the same key again hits the duplicate check, so the table is unchanged and
        // only the message appears.
        m_f.page->ShowLive({Page(2), true, std::nullopt, false, key});
        QCOMPARE(Message(), QStringLiteral("Ключ с кодом: 00000000000012AB, уже внесен в таблицу"));
        // This combination clears the header highlight and shows the password message.
        m_f.page->ShowLive({Page(2), false, std::nullopt, true, std::nullopt});
        QVERIFY(!title->autoFillBackground());
        QCOMPARE(Message(),
                 QStringLiteral(
                     "Взаимодействие запрещено без указания пароля, программа не сможет получить код ключа"));
        // Entering another page clears the message.
        m_f.Enter(Page(3));
        QCOMPARE(Message(), QString());
    }

    // A moved row takes its texts and boxes along; column 0 then shows plain numbers.
    void rowMove()
    {
        Keys()->SetCell(1, 1, QStringLiteral("00000000000000A1"));
        Arm(1)->setChecked(true);
        QCheckBox* box = Arm(1);
        // MoveRow carries the checkbox widgets along (the same pointer is now in row 3) and
        // renumbers column 0 as plain numbers without the padding of " 32".
        Keys()->MoveRow(1, 3);
        QCOMPARE(Keys()->Cell(3, 1), QStringLiteral("00000000000000A1"));
        QCOMPARE(Arm(3), box);
        for (int r = 1; r <= 32; ++r)
            QCOMPARE(Keys()->Cell(r, 0), QString::number(r));
        m_f.Leave(Page(0));
        // On leaving, rows map back to slots by position: the code moves to Slot(2) with arm bit
        // 0x01, and Slot(0) is zero.
        QCOMPARE(B(Slot(2) + 7), std::uint8_t(0xA1));
        QCOMPARE(B(Slot(2) + 25), std::uint8_t(0x01));
        QCOMPARE(B(Slot(0) + 7), std::uint8_t(0));
    }
};

QTEST_MAIN(PerimeterPagesTest)
#include "PerimeterPagesTest.moc"
