// Every page of the page table, through its real widgets: the form names only
// catalogue fields, every field of a built page has its widget, every bound
// field round-trips through its widget and touches only its own bits, and an
// untouched page leaves the factory image as it was.
#include "Codecs.h"
#include "ConfigStore.h"
#include "Cp1251.h"
#include "ControlValue.h"
#include "Form.h"
#include "FormPage.h"
#include "Pages.h"
#include "widgets/RadioGroup.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <memory>
#include <random>
#include <set>

using namespace krv;

namespace {

// A value the widget can show that differs from `now`.
ShownValue OtherValue(const FieldBindings::Binding& b, const ShownValue& now)
{
    switch (b.codec->kind) {
    case ShownKind::Index: {
        int count = 0;
        if (auto* combo = qobject_cast<QComboBox*>(b.widget))
            count = combo->count();
        else
            count = static_cast<TRadioGroup*>(b.widget)->findChildren<QAbstractButton*>().size();
        return ShownValue::Index((std::max<std::int64_t>(now.number, -1) + 1) % count);
    }
    case ShownKind::Check:
        if (b.codec->threeState)
            return ShownValue::Check((now.number + 1) % 3);
        return ShownValue::Check(now.number == kChecked ? kUnchecked : kChecked);
    case ShownKind::Number: {
        int min = 0, max = 0;
        if (auto* spin = qobject_cast<QSpinBox*>(b.widget)) {
            min = spin->minimum();
            max = spin->maximum();
        } else {
            min = static_cast<QAbstractSlider*>(b.widget)->minimum();
            max = static_cast<QAbstractSlider*>(b.widget)->maximum();
        }
        return ShownValue::Number(now.number >= max ? min : now.number + 1);
    }
    case ShownKind::Text: {
        const CatalogueField& f = *b.field;
        if (f.kind == FieldKind::Number)
            return ShownValue::Text(QStringLiteral("42"));
        // Digits pass every mask; the text fills the field but its terminator.
        int length = f.at.width - 1;
        if (auto* edit = qobject_cast<QLineEdit*>(b.widget); edit && edit->maxLength() < length)
            length = edit->maxLength();
        return ShownValue::Text(QStringLiteral("12345678901234567890").left(length));
    }
    }
    return now;
}

// The bytes a field's bits live in.
std::set<std::size_t> FieldBytes(const CatalogueField& f)
{
    std::set<std::size_t> bytes;
    for (std::size_t i = 0; i < f.at.width; ++i)
        bytes.insert(f.at.offset + i);
    if (f.special == Special::ThreeStateFirst)
        for (std::size_t i = 0; i < f.paired.width; ++i)
            bytes.insert(f.paired.offset + i);
    return bytes;
}

std::span<const std::uint8_t> BlockOf(const ConfigStore& s, int pageIndex)
{
    if (pageIndex == kSystemParametersPage)
        return s.SystemParameters;
    return s.MainImage;
}

} // namespace

class PagesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ConfigStore> m_store;
    std::unique_ptr<TPages> m_pages;

    // Pages whose own rules keep a field from taking any value: made ready here.
    void AllowEditing(int pageIndex)
    {
        if (auto* box = m_pages->PanelFor(pageIndex)->findChild<QCheckBox*>(QStringLiteral("CheckBoxSysPassword")))
            if (!box->isChecked())
                box->click();
    }

private slots:
    void init()
    {
        m_store = std::make_unique<ConfigStore>();
        m_pages = std::make_unique<TPages>(*m_store);
        m_pages->WindowCreated();
    }
    void cleanup()
    {
        m_pages.reset();
        m_store.reset();
    }

    // Every node leads to a panel of its own group; the form names only fields
    // of its pages, and every field of a built page has a widget of its kind.
    void everyControlIsACatalogueField()
    {
        for (int n = 0; n < kNodeCount; ++n) {
            FormPage* g = m_pages->GroupFor(n);
            QVERIFY(g);
            QCOMPARE(g->GroupId(), PageAt(n).group);
            QCOMPARE(g->Panel()->objectName(), QLatin1String(PageAt(n).panel));
        }
        for (FormPage* g : m_pages->Groups()) {
            if (g->FormFields().empty())
                continue;
            const BlockId block = g->GroupId() == PageGroup::SystemParameters ? BlockId::SystemParameters
                                                                              : BlockId::MainImage;
            std::set<std::string> widgets;
            for (int r = 0; r < PageCount(g->GroupId()); ++r)
                for (const CatalogueField* f : PageFields(block, PageOf(g->GroupId(), r)))
                    widgets.insert(f->Widget());
            for (const std::string& name : g->FormFields())
                QVERIFY2(widgets.count(name), name.c_str());
            QCOMPARE(g->UnboundControls(), QStringList());
        }
    }

    // Leaving a page untouched leaves the factory image as it was.
    void untouchedPagesKeepTheDefaults()
    {
        const ConfigStore before = *m_store;
        for (int n = 0; n < kNodeCount; ++n) {
            m_pages->PreparePage(n);
            m_pages->DecodePage(n);
            m_pages->EncodePage(n);
            QVERIFY2(*m_store == before, qPrintable(QStringLiteral("page %1").arg(n)));
        }
    }

    // Every bound field: a new value in its widget reaches exactly its own
    // bits and comes back through a decode; the old value comes back through
    // the store.
    void everyFieldRoundTrips()
    {
        int checked = 0;
        for (int n = 0; n < kNodeCount; ++n) {
            FormPage* g = m_pages->GroupFor(n);
            m_pages->PreparePage(n);
            AllowEditing(n);
            for (const FieldBindings::Binding& b : g->Bindings(n).All()) {
                const QString where = QStringLiteral("page %1 %2").arg(n).arg(QString::fromStdString(b.field->control));
                m_pages->DecodePage(n);
                const ConfigStore before = *m_store;
                const ShownValue wanted = OtherValue(b, ReadControl(b.widget, b.codec->kind));
                WriteControl(b.widget, wanted);
                m_pages->EncodePage(n);
                QVERIFY2(DecodeShown(*b.field, BlockOf(*m_store, n)) == wanted, qPrintable(where));
                m_pages->DecodePage(n);
                QVERIFY2(ReadControl(b.widget, b.codec->kind) == wanted, qPrintable(where));
                const std::set<std::size_t> own = FieldBytes(*b.field);
                const auto a = BlockOf(before, n), c = BlockOf(*m_store, n);
                for (std::size_t i = 0; i < a.size(); ++i)
                    if (!own.count(i) && a[i] != c[i])
                        QFAIL(qPrintable(where + QStringLiteral(" changed byte %1").arg(i)));
                // Back to the old value through the store.
                *m_store = before;
                m_pages->DecodePage(n);
                m_pages->EncodePage(n);
                QVERIFY2(*m_store == before, qPrintable(where));
                ++checked;
            }
        }
        QVERIFY(checked > 0);
    }

    // Random texts in every text field of the catalogue (bytes without a
    // character, control characters, signs and letters where the masks take
    // digits only, texts that fill the field) come back from a visit of every
    // page as they were stored, apart from the text rules' trim and cut.
    void visitsKeepStoredTexts()
    {
        std::mt19937 random(15);
        const auto byteOf = [&random] {
            switch (random() % 6) {
            case 0: return std::uint8_t(0x98);                   // no character in the code page
            case 1: return std::uint8_t(0xC0 + random() % 64);   // Cyrillic letters
            case 2: return std::uint8_t(1 + random() % 0x20);    // control characters and the space
            case 3: return std::uint8_t(0x80 + random() % 0x40); // signs and the rest of the upper half
            default: return std::uint8_t(0x21 + random() % 0x5E);
            }
        };
        for (int round = 0; round < 12; ++round) {
            for (BlockId block : {BlockId::MainImage, BlockId::SystemParameters}) {
                auto bytes = block == BlockId::MainImage ? std::span<std::uint8_t>(m_store->MainImage)
                                                         : std::span<std::uint8_t>(m_store->SystemParameters);
                for (const CatalogueField& f : Catalogue(block)) {
                    if (!IsStoredText(f) || f.pageIndex == kNoPage)
                        continue;
                    // Up to the whole width without a terminator, then bytes after it.
                    const std::size_t length = random() % (f.at.width + 1u);
                    for (std::size_t i = 0; i < f.at.width; ++i)
                        bytes[f.at.offset + i] = i == length ? 0 : byteOf();
                    // A key's name belongs to a key: its slot gets a code.
                    if (f.IsCell() && f.pageIndex == kEveryPerimeterPage)
                        for (std::size_t i = f.at.offset - 8; i < f.at.offset; ++i)
                            bytes[i] = std::uint8_t(1 + random() % 255);
                }
            }
            ConfigStore expected = *m_store;
            for (BlockId block : {BlockId::MainImage, BlockId::SystemParameters}) {
                auto bytes = block == BlockId::MainImage ? std::span<std::uint8_t>(expected.MainImage)
                                                         : std::span<std::uint8_t>(expected.SystemParameters);
                for (const CatalogueField& f : Catalogue(block))
                    if (IsStoredText(f) && f.pageIndex != kNoPage)
                        EncodeStoredText(f, FieldText(bytes.subspan(f.at.offset, f.at.width)), bytes);
            }
            for (int n = 0; n < kNodeCount; ++n) {
                m_pages->PreparePage(n);
                AllowEditing(n);
                m_pages->DecodePage(n);
                m_pages->EncodePage(n);
            }
            const auto hex = [](std::span<const std::uint8_t> b) {
                return QString::fromLatin1(
                    QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size())).toHex(' '));
            };
            for (BlockId block : {BlockId::MainImage, BlockId::SystemParameters}) {
                const auto got = BlockOf(*m_store, block == BlockId::MainImage ? 0 : kSystemParametersPage);
                const auto want = BlockOf(expected, block == BlockId::MainImage ? 0 : kSystemParametersPage);
                for (const CatalogueField& f : Catalogue(block)) {
                    const auto a = got.subspan(f.at.offset, f.at.width), b = want.subspan(f.at.offset, f.at.width);
                    if (!std::equal(a.begin(), a.end(), b.begin()))
                        QFAIL(qPrintable(QStringLiteral("round %1 %2: %3 after the visits, %4 expected")
                                             .arg(round)
                                             .arg(QString::fromStdString(f.Key()))
                                             .arg(hex(a), hex(b))));
                }
            }
            QVERIFY(*m_store == expected);
        }
    }

    // The repeated shapes: seven output action lists captioned with the output
    // names, and an output with its action; a field asking for its handler on
    // decode carries the mark the bindings read.
    void repeatedShapes()
    {
        QWidget panel;
        auto* grid = new QGridLayout(&panel);
        using namespace form;
        const int input1 = PageOf(PageGroup::Input, 0), power = PageOf(PageGroup::Power);
        std::vector<const CatalogueField*> fields = PageFields(BlockId::MainImage, input1);
        for (const CatalogueField* f : PageFields(BlockId::MainImage, power))
            fields.push_back(f);
        const BuiltForm built = BuildForm(grid,
                                          Column({OutputActions("ComboBoxActRele{}", {"Label102", "Label101"}),
                                                  OutputPair("ComboBoxFltBrdArriveOut", "ComboBoxFltBrdArriveScn",
                                                             "Label2", "Пропадание", {.raise = true})}),
                                          fields);
        QCOMPARE(built.fields.size(), std::size_t(9));
        const QStringList outputs = {"Реле 1", "Реле 2", "Выход 1", "Выход 2", "Выход 3", "Выход 4", "Выход 5"};
        for (int i = 1; i <= 7; ++i) {
            auto* list = panel.findChild<QComboBox*>(QStringLiteral("ComboBoxActRele%1").arg(i));
            QVERIFY(list);
            QCOMPARE(list->count(), 17);
            QCOMPARE(list->itemText(3), QStringLiteral("сценарий 1"));
            QLabel* caption = nullptr;
            for (QLabel* l : panel.findChildren<QLabel*>())
                if (l->buddy() == list)
                    caption = l;
            QVERIFY(caption);
            QCOMPARE(caption->text(), outputs[i - 1]);
        }
        QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("Label101"))->text(), QStringLiteral("Реле 2"));
        auto* out = panel.findChild<QComboBox*>(QStringLiteral("ComboBoxFltBrdArriveOut"));
        QCOMPARE(out->count(), 7);
        QVERIFY(out->property(kRaiseOnDecode).toBool());
        QVERIFY(!panel.findChild<QComboBox*>(QStringLiteral("ComboBoxActRele1"))->property(kRaiseOnDecode).toBool());
    }
};

QTEST_MAIN(PagesTest)
#include "PagesTest.moc"
