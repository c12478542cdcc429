// The connections pages driven through their real controls and the store.
#include "Catalogue.h"
#include "ConfigStore.h"
#include "ConnectionsPages.h"
#include "Cp1251.h"
#include "widgets/MaskEdit.h"
#include "Pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace krv;

namespace {

// Reads width bytes at offset in the main image, passes them through FieldText and converts the
// result from code page 1251 to UTF-8, so stored text can be compared with what was typed.
std::string FieldString(const ConfigStore& s, int offset, int width)
{
    return Utf8FromCp1251(
        std::string(FieldText(std::span(s.MainImage).subspan(std::size_t(offset), std::size_t(width)))));
}

// The same text as a QString, for QCOMPARE against the QString test data.
QString Field(const ConfigStore& s, int offset, int width)
{
    return QString::fromStdString(FieldString(s, offset, width));
}

// Each connection record takes 36 bytes from offset 32: page 2 starts at 32 + 36 = 68, page 5 at
// 32 + 4 × 36 = 176 and page 9 at 320.
int ConnectionBase(int pageIndex) { return 32 + 36 * (pageIndex - 1); }

} // namespace

class ConnectionsPagesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ConfigStore> m_store;
    // Built over the store in init; cleanup resets it before the store.
    std::unique_ptr<TPages> m_pages;

    // Looks a control up by object name on panel 1, then on panel 2, which also carries the
    // controls of the later connection pages used below. qFatal ends the run at once when no
    // control has the name, so a renamed control cannot pass silently.
    template <typename T> T* W(const char* name)
    {
        for (QWidget* panel : {m_pages->PanelFor(1), m_pages->PanelFor(2)})
            if (auto* w = panel->findChild<T*>(QLatin1String(name)))
                return w;
        qFatal("no control %s", name);
    }
    // Type into an edit as a user would: select all, then the keys (one key
    // event per character, so that Cyrillic letters are typed too).
    void Type(const char* edit, const QString& text)
    {
        // Select all and Delete empty the edit through the keyboard; the cursor then goes to the
        // start so the keys fill the mask from its first position.
        auto* e = W<QLineEdit>(edit);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        e->home(false);
        // Each character is sent with Key_unknown and the character as the event text, so the edit
        // receives it as typed input and its mask decides whether it is accepted.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

private slots:
    // Each test works on a new store in its initial state, with new pages over it.
    void init()
    {
        m_store = std::make_unique<ConfigStore>();
        m_pages = std::make_unique<TPages>(*m_store);
    }
    void cleanup()
    {
        m_pages.reset();
        m_store.reset();
    }

    // A visit gives back every stored text, also one its mask cannot show;
    // typing into the control applies the mask (letters of both alphabets
    // count as letters).
    void masksConstrainTypingOnly_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("width");
        QTest::addColumn<QByteArray>("stored"); // code page 1251
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("typedStored");
        // Converts UTF-8 literals to the code page 1251 bytes the store holds.
        const auto cp = [](const char* utf8) { return QByteArray::fromStdString(Cp1251FromUtf8(utf8)); };
        const int phone = ConnectionBase(2);
        // Each row stores raw bytes the mask would reject, then types text that is partly
        // rejected. In "12a3" the letter is dropped from the digits-only PIN, leaving "123".
        QTest::newRow("PIN in letters") << 1 << QByteArray("MaskEditPIN") << 29 << 9 << cp("ПИН") << "12a3"
                                        << "123";
        QTest::newRow("PIN emptied") << 1 << QByteArray("MaskEditPIN") << 29 << 9 << cp("ПИН") << ""
                                     << "";
        QTest::newRow("DTMF password with letters")
            << 1 << QByteArray("MaskEditDTMFPass") << 38 << 5 << cp("1a2b") << "9x87"
            << "987";
        // The underscore is dropped and the Cyrillic letters are kept, which is what the rows with
        // both alphabets check.
        QTest::newRow("SMS password with signs")
            << 1 << QByteArray("MaskEditPassword") << 43 << 9 << cp("pa_s-1!") << "пар_оль1"
            << "пароль1";
        QTest::newRow("SMS centre in letters")
            << 1 << QByteArray("MaskEditSMSCA") << 52 << 16 << cp("ЦентрСМС") << "+7916x1"
            << "+79161";
        // The stored bytes include one with no character in the code page; it must still come back
        // byte for byte.
        QTest::newRow("USSD with a byte without a character")
            << 1 << QByteArray("MaskEditBalansReqCMD") << 2820 << 9 << QByteArray("*1\x98#") << "*102#"
            << "*102#";
        QTest::newRow("phone as a name") << 2 << QByteArray("MaskEditPhone") << phone << 16 << cp("Мама") << "+7a916"
                                         << "+7916";
        QTest::newRow("phone with a service code")
            << 2 << QByteArray("MaskEditPhone") << phone << 16 << cp("#31#+7916") << "89161"
            << "89161";
        // The leading minus is accepted by the phone mask and stored as typed.
        QTest::newRow("phone as a code") << 2 << QByteArray("MaskEditPhone") << phone << 16 << cp("*#06#") << "-06"
                                         << "-06";
    }
    void masksConstrainTypingOnly()
    {
        QFETCH(int, page);
        QFETCH(QByteArray, control);
        QFETCH(int, offset);
        QFETCH(int, width);
        QFETCH(QByteArray, stored);
        QFETCH(QString, typed);
        QFETCH(QString, typedStored);
        const auto field = std::span(m_store->MainImage).subspan(std::size_t(offset), std::size_t(width));
        // Trim::None writes the bytes exactly as given, so a text the mask cannot show reaches the
        // store unchanged.
        EncodeText(field, stored.toStdString(), Trim::None);
        const ConfigStore before = *m_store;
        // A plain decode and encode must not reshape the stored text, even when the mask cannot
        // show it.
        m_pages->DecodePage(page);
        m_pages->EncodePage(page);
        QVERIFY(*m_store == before);
        // Another page in between and back: still the stored bytes.
        m_pages->DecodePage(page == 1 ? 2 : 1);
        m_pages->EncodePage(page == 1 ? 2 : 1);
        m_pages->DecodePage(page);
        m_pages->EncodePage(page);
        QVERIFY(*m_store == before);

        // Only typing goes through the mask; the field then holds just the accepted characters.
        Type(control.constData(), typed);
        m_pages->EncodePage(page);
        QCOMPARE(Field(*m_store, offset, width), typedStored);
    }

    // The address is stored at byte 14 and shown as the plain number. The encode keeps the stored
    // address within 1 to 247 but never writes the clamped number into the edit, which only loses
    // its blanks. So 0 stores 1 and still shows 0, 250 stores 247, text that is not a number
    // stores 1, and " 12" stores 12 and shows 12.
    void modbusAddressRange_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("typed"); // empty: keep the decoded text
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("storedBack");
        QTest::newRow("0 becomes 1") << 0 << ""
                                     << "0" << 1;
        QTest::newRow("250 becomes 247") << 250 << ""
                                         << "250" << 247;
        QTest::newRow("247 stays") << 247 << ""
                                   << "247" << 247;
        QTest::newRow("text counts as 1") << 5 << "ab"
                                          << "ab" << 1;
        QTest::newRow("trimmed") << 5 << " 12"
                                 << "12" << 12;
    }
    void modbusAddressRange()
    {
        QFETCH(int, stored);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, storedBack);
        m_store->MainImage[14] = std::uint8_t(stored);
        m_pages->DecodePage(1);
        auto* edit = W<QLineEdit>("EditModBusAddress");
        // The edit is hidden on panel 1, yet it still takes part in decode and encode.
        QVERIFY(!edit->isVisibleTo(m_pages->PanelFor(1)));
        QCOMPARE(edit->text(), QString::number(stored));
        if (!typed.isEmpty())
            edit->setText(typed);
        m_pages->EncodePage(1);
        QCOMPARE(int(m_store->MainImage[14]), storedBack);
        QCOMPARE(edit->text(), shown);
    }

    // The minimum balance goes into two bytes, low byte first at 2838, and the request period into
    // byte 2840. Values past the top are cut to 65535 and 255, and minus one counts as past the
    // top. Text that is not a number and an empty entry store 0, and blanks are trimmed.
    void balanceValues_data()
    {
        QTest::addColumn<QString>("minVal");
        QTest::addColumn<int>("storedMin");
        QTest::addColumn<QString>("period");
        QTest::addColumn<int>("storedPeriod");
        QTest::newRow("in range") << "1500" << 1500 << "24" << 24;
        QTest::newRow("above the top") << "70000" << 65535 << "300" << 255;
        QTest::newRow("minus one") << "-1" << 65535 << "-1" << 255;
        QTest::newRow("not a number") << "abc" << 0 << "x" << 0;
        QTest::newRow("blanks") << " 7 " << 7 << " " << 0;
    }
    void balanceValues()
    {
        QFETCH(QString, minVal);
        QFETCH(int, storedMin);
        QFETCH(QString, period);
        QFETCH(int, storedPeriod);
        m_pages->DecodePage(1);
        Type("EditBalansMinVal", minVal);
        Type("EditReqPeriodH", period);
        m_pages->EncodePage(1);
        // Bytes 2838 and 2839 are combined low byte first; 1500 is stored as 0xDC and 0x05 (220 +
        // 5 × 256 = 1500).
        QCOMPARE(int(m_store->MainImage[2838] | (m_store->MainImage[2839] << 8)), storedMin);
        QCOMPARE(int(m_store->MainImage[2840]), storedPeriod);
        // The edit keeps the trimmed text until the page is decoded again.
        QCOMPARE(W<QLineEdit>("EditBalansMinVal")->text(), minVal.trimmed());
        // After a fresh decode the edit shows the stored number, so 70000 becomes 65535 and "abc"
        // becomes 0.
        m_pages->DecodePage(1);
        QCOMPARE(W<QLineEdit>("EditBalansMinVal")->text(), QString::number(storedMin));
    }

    // The presets fill the balance controls; the key word keeps a trailing
    // space but loses leading ones.
    void balancePresetsAndKeyWord()
    {
        struct Case {
            const char* button;
            const char* command;
            const char* word;
        };
        // RadioButton3 sets the same command as RadioButton1 but an empty key word. The words of
        // buttons 2 and 4 end in a space that must survive the encode.
        const Case cases[] = {{"RadioButton1", "*100#", "Баланс:"},
                              {"RadioButton2", "*102#", "Баланс "},
                              {"RadioButton3", "*100#", ""},
                              {"RadioButton4", "*105#", "OCTATOK "}};
        m_pages->DecodePage(1);
        for (const Case& c : cases) {
            W<QRadioButton>(c.button)->click();
            m_pages->EncodePage(1);
            QCOMPARE(Field(*m_store, 2820, 9), QString::fromUtf8(c.command));
            QCOMPARE(Field(*m_store, 2829, 9), QString::fromUtf8(c.word));
        }
        // Set with setText, bypassing typing. The encode drops the leading blanks of both fields
        // and the trailing blank of the command, giving "Баланс" and "*1#".
        W<QLineEdit>("MaskEditBalansIdWord")->setText(QStringLiteral("  Баланс"));
        W<QLineEdit>("MaskEditBalansReqCMD")->setText(QStringLiteral("  *1# "));
        m_pages->EncodePage(1);
        QCOMPARE(Field(*m_store, 2829, 9), QString::fromUtf8("Баланс"));
        QCOMPARE(Field(*m_store, 2820, 9), QString::fromUtf8("*1#"));
    }

    void administratorPassword()
    {
        // The password takes the 9 bytes from offset 20, and its text is kept only while the box
        // is ticked.
        auto* box = W<QCheckBox>("CheckBoxSysPassword");
        auto* edit = W<QLineEdit>("MaskEditSysPassword");
        auto* warning = W<QLabel>("LabelSysPasswordWarning");
        // A stored password is shown but, with the box clear, not kept.
        EncodeText(std::span(m_store->MainImage).subspan(20, 9), "secret1");
        m_pages->DecodePage(1);
        QCOMPARE(edit->text(), QStringLiteral("secret1"));
        QVERIFY(!edit->isEnabled());
        QVERIFY(warning->text().isEmpty());
        // With the box clear the encode zeroes the stored password and empties the edit.
        m_pages->EncodePage(1);
        QCOMPARE(int(m_store->MainImage[20]), 0);
        QVERIFY(edit->text().isEmpty());

        box->click();
        QVERIFY(edit->isEnabled());
        QVERIFY(warning->text().startsWith(QStringLiteral("Административный пароль необходим")));
        // The hyphen is refused by the mask and typing stops after eight characters, so
        // "Ab3de-f9xyz" stores "Ab3def9x".
        Type("MaskEditSysPassword", QStringLiteral("Ab3de-f9xyz"));
        m_pages->EncodePage(1);
        QCOMPARE(Field(*m_store, 20, 9), QString::fromUtf8("Ab3def9x"));
        // The box is not part of the store: a decode leaves it ticked.
        m_pages->DecodePage(1);
        QVERIFY(box->isChecked());

        // Clearing the box again disables the edit and leaves the warning text; the next encode
        // zeroes the password.
        box->click();
        QVERIFY(!edit->isEnabled());
        QVERIFY(!warning->text().isEmpty()); // stays for the rest of the run
        m_pages->EncodePage(1);
        QCOMPARE(int(m_store->MainImage[20]), 0);
    }

    // While the box is clear the stored password goes, also one the mask cannot show.
    void clearBoxEmptiesAPasswordTheMaskCannotShow()
    {
        // Written raw, a text made only of signs the mask refuses shows as an empty edit. With the
        // box clear, the encode then zeroes all nine bytes, 20 to 28.
        EncodeText(std::span(m_store->MainImage).subspan(20, 9), "!-_", Trim::None);
        m_pages->DecodePage(1);
        QVERIFY(W<QLineEdit>("MaskEditSysPassword")->text().isEmpty());
        m_pages->EncodePage(1);
        for (std::size_t i = 20; i < 29; ++i)
            QCOMPARE(int(m_store->MainImage[i]), 0);
    }

    void smsCentreIsSqueezed()
    {
        m_pages->DecodePage(1);
        auto* edit = W<QLineEdit>("MaskEditSMSCA");
        // The first two keys fill the start of the mask; the cursor then jumps to position 5,
        // leaving three blank positions before "9123".
        edit->home(false);
        QTest::keyClicks(edit, QStringLiteral("+7"));
        edit->setCursorPosition(5);
        QTest::keyClicks(edit, QStringLiteral("9123"));
        QCOMPARE(static_cast<TMaskEdit*>(edit)->EditText(), QStringLiteral("+7   9123      "));
        // The encode squeezes out the inner blanks, storing "+79123" in the first 6 bytes and zero
        // in the other 10.
        m_pages->EncodePage(1);
        QCOMPARE(Field(*m_store, 52, 16), QStringLiteral("+79123"));
        for (int i = 52 + 6; i < 52 + 16; ++i)
            QCOMPARE(int(m_store->MainImage[std::size_t(i)]), 0);
    }

    // (first, second) mask bits of input i: clear (0,0), grayed (1,0),
    // checked (1,1); (0,1) shows checked and is stored back as (1,1).
    void threeStateInputs_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("firstBack");
        QTest::addColumn<int>("secondBack");
        QTest::newRow("clear") << 0 << 0 << int(Qt::Unchecked) << 0 << 0;
        QTest::newRow("grayed") << 1 << 0 << int(Qt::PartiallyChecked) << 1 << 0;
        QTest::newRow("checked") << 1 << 1 << int(Qt::Checked) << 1 << 1;
        QTest::newRow("second only") << 0 << 1 << int(Qt::Checked) << 1 << 1;
    }
    void threeStateInputs()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(int, state);
        QFETCH(int, firstBack);
        QFETCH(int, secondBack);
        // Page 4's record starts at 32 + 3 × 36 = 140. The D masks sit at offset 22 and the S
        // masks at 30, each as two 16-bit masks: the first mask in bytes 0 and 1, the second in
        // bytes 2 and 3.
        const int page = 4;
        const int base = ConnectionBase(page);
        for (const auto& [offset, channel] : {std::pair{22, 'D'}, std::pair{30, 'S'}}) {
            for (int input = 1; input <= 8; ++input) {
                *m_store = ConfigStore();
                auto* image = m_store->MainImage.data() + base + offset;
                // Input i uses bit i - 1 of the low byte; input 3, for example, is bit value 4.
                const int bit = 1 << (input - 1);
                image[0] = std::uint8_t(first ? bit : 0);
                image[1] = 0xA5; // bits 8-15 of the first mask: written as 0
                image[2] = std::uint8_t(second ? bit : 0);
                // Like byte 1, the second mask's high byte must be written as 0.
                image[3] = 0x5A;
                m_pages->PreparePage(page);
                m_pages->DecodePage(page);
                const QByteArray name = QStringLiteral("CheckBoxMask%1Input%2").arg(channel).arg(input).toLatin1();
                QCOMPARE(int(W<QCheckBox>(name.constData())->checkState()), state);
                m_pages->EncodePage(page);
                QCOMPARE(int(image[0]), firstBack ? bit : 0);
                QCOMPARE(int(image[1]), 0);
                QCOMPARE(int(image[2]), secondBack ? bit : 0);
                QCOMPARE(int(image[3]), 0);
            }
        }
    }

    // A grayed box left by the user stores (1, 0); clicks cycle clear, checked, grayed.
    void threeStateByClicks()
    {
        // On page 2, whose record starts at 68, the S mask of input 3 is bit value 4 in bytes base
        // + 30 (first mask) and base + 32 (second mask).
        const int page = 2;
        m_pages->DecodePage(page);
        auto* box = W<QCheckBox>("CheckBoxMaskSInput3");
        const int base = ConnectionBase(page);
        // Clicks from the cleared box move to checked (1,1), then grayed (1,0), then clear (0,0),
        // each encoded in turn.
        const int expected[][2] = {{1, 1}, {1, 0}, {0, 0}};
        for (const auto& e : expected) {
            box->click();
            m_pages->EncodePage(page);
            QCOMPARE(int(m_store->MainImage[std::size_t(base + 30)]), e[0] ? 4 : 0);
            QCOMPARE(int(m_store->MainImage[std::size_t(base + 32)]), e[1] ? 4 : 0);
        }
    }

    void messageLanguage_data()
    {
        // The language sits in the low two bits of byte 29 of connection 9's record; the other six
        // bits are set to 1 and must stay set.
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("storedBack");
        QTest::newRow("English") << 0 << 0 << 0;
        QTest::newRow("Russian") << 1 << 1 << 1;
        QTest::newRow("2 shows eScout, stored as 3") << 2 << 2 << 3;
        QTest::newRow("eScout") << 3 << 2 << 3;
    }
    void messageLanguage()
    {
        QFETCH(int, stored);
        QFETCH(int, shown);
        QFETCH(int, storedBack);
        const int page = 9;
        std::uint8_t& byte = m_store->MainImage[std::size_t(ConnectionBase(page) + 29)];
        byte = std::uint8_t(0xFC | stored);
        m_pages->DecodePage(page);
        auto* lang = W<QComboBox>("ComboBoxLang");
        QCOMPARE(lang->currentIndex(), shown);
        QCOMPARE(lang->itemText(2), QStringLiteral("eScout"));
        m_pages->EncodePage(page);
        QCOMPARE(int(byte), 0xFC | storedBack);
        // With no item selected the encode writes 3 into the two bits.
        lang->setCurrentIndex(-1);
        m_pages->EncodePage(page);
        QCOMPARE(int(byte & 3), 3);
    }

    // The record follows the page; group k is the default of connection k;
    // reserved bits keep their value; the 4th call reaction shows nothing and
    // is kept.
    void recordsAndKeptBits()
    {
        // On a fresh store the group list of each connection page 2 to 9 shows page - 1.
        for (int page = 2; page <= 9; ++page) {
            m_pages->DecodePage(page);
            QCOMPARE(W<QComboBox>("ComboBoxGroupNum")->currentText(), QString::number(page - 1));
        }
        const int page = 5;
        const std::size_t base = std::size_t(ConnectionBase(page));
        // The top two bits of bytes 16 and 17, the top three of byte 35 and the whole of byte 21
        // are set. Byte 17 also gets reaction 3 in bits 4 and 5 and value 2 in its low bits.
        m_store->MainImage[base + 16] |= 0xC0;
        m_store->MainImage[base + 17] = std::uint8_t(0xC0 | (3 << 4) | 2);
        m_store->MainImage[base + 21] = 0xAB;
        m_store->MainImage[base + 35] |= 0xE0;
        const ConfigStore before = *m_store;
        m_pages->DecodePage(page);
        // Reaction 3 has no item in the three-item list, so nothing is selected, and the encode
        // must keep the value.
        QCOMPARE(W<QComboBox>("ComboBoxIncomungCallAction")->currentIndex(), -1);
        QCOMPARE(W<QComboBox>("ComboBoxIncomungCallAction")->count(), 3);
        m_pages->EncodePage(page);
        QVERIFY(*m_store == before);
        // Editing connection 4 leaves connection 5 alone.
        m_pages->DecodePage(page - 1);
        W<QCheckBox>("CheckBoxSMSEn")->click();
        m_pages->EncodePage(page - 1);
        QVERIFY(std::equal(before.MainImage.begin() + long(base), before.MainImage.begin() + long(base) + 36,
                           m_store->MainImage.begin() + long(base)));
    }

    // Decoding, and changing either list, copy the call reaction into its hint.
    void callReactionHint()
    {
        auto* reaction = W<QComboBox>("ComboBoxIncomungCallAction");
        // Reaction 1 goes into bits 4 and 5 of byte 17 of connection 3's record.
        m_store->MainImage[std::size_t(ConnectionBase(3) + 17)] = std::uint8_t(1 << 4);
        m_pages->DecodePage(3);
        QCOMPARE(reaction->toolTip(), reaction->itemText(1));
        reaction->setCurrentIndex(2);
        QCOMPARE(reaction->toolTip(), reaction->itemText(2));
        // With signals blocked, the reaction list's own change does not refresh the hint, so only
        // the transport priority change below can bring it to item 0.
        reaction->blockSignals(true);
        reaction->setCurrentIndex(0);
        reaction->blockSignals(false);
        W<QComboBox>("ComboBoxTransportPriority")->setCurrentIndex(1);
        QCOMPARE(reaction->toolTip(), reaction->itemText(0));
    }

    // The wrapped caption of CheckBoxNotACK toggles its box like a caption of its own.
    void wrappedCaptionToggles()
    {
        QWidget* panel = m_pages->PanelFor(2);
        // A width of 713 makes the long caption wrap; the point 3 pixels above the box's bottom
        // edge lies on its last line.
        panel->resize(713, 500);
        panel->show();
        // The wrapping caption is the box's own text; a click on its last line toggles the box.
        auto* box = W<QCheckBox>("CheckBoxNotACK");
        QCOMPARE(box->text(), QStringLiteral("Отбой вызова, без соединения, считать успешной доставкой"));
        const QPoint onCaption(box->width() / 2, box->height() - 3);
        QTest::mouseClick(box, Qt::LeftButton, {}, onCaption);
        QVERIFY(box->isChecked());
        m_pages->EncodePage(2);
        // The ticked box is bit 0 of byte 19 of connection 2's record.
        QCOMPARE(int(m_store->MainImage[std::size_t(ConnectionBase(2) + 19)] & 1), 1);
        QTest::mouseClick(box, Qt::LeftButton, {}, onCaption);
        QVERIFY(!box->isChecked());
        panel->hide();
    }

    // Entering a connection page shows the controls created hidden; the
    // controls hidden for the run stay hidden.
    void connectionPageVisibility()
    {
        QWidget* panel = m_pages->PanelFor(2);
        const char* shown[] = {"Label85",
                               "ComboBoxTransportPriority",
                               "GroupBoxInCallToOutsAction",
                               "CheckBoxMaskDInput8",
                               "CheckBoxMaskSInput5",
                               "CheckBoxMaskSProfile",
                               "CheckBoxMaskDArm4",
                               "CheckBoxMaskSDisarm2"};
        const char* hidden[] = {"ComboBoxConnectionType",     "CheckBoxJointUse", "CheckBoxMaskCRestrictedArm",
                                "CheckBoxMaskSRestrictedArm", "CheckBoxMaskDGPS", "CheckBoxMaskSGPS"};
        // Before the window is created and page 2 is prepared, the listed controls are still
        // hidden.
        for (const char* n : shown)
            QVERIFY2(!W<QWidget>(n)->isVisibleTo(panel), n);
        // WindowCreated also sets the captions of the arm and disarm boxes that have no number in
        // their names.
        m_pages->WindowCreated();
        QCOMPARE(W<QCheckBox>("CheckBoxMaskDArm")->text(), QStringLiteral("ОХРАНА 1"));
        QCOMPARE(W<QCheckBox>("CheckBoxMaskSDisarm")->text(), QStringLiteral("НАБЛЮДЕНИЕ 1"));
        // Preparing page 2 shows the listed controls, while the controls hidden for the run stay
        // hidden.
        m_pages->PreparePage(2);
        for (const char* n : shown)
            QVERIFY2(W<QWidget>(n)->isVisibleTo(panel), n);
        for (const char* n : hidden)
            QVERIFY2(!W<QWidget>(n)->isVisibleTo(panel), n);
    }
};

QTEST_MAIN(ConnectionsPagesTest)
#include "ConnectionsPagesTest.moc"
