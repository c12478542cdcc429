// The scale codec: a stored single-precision value comes back unchanged
// through its shown text, whatever the locale; typed texts with either
// separator, signs and trailing words.
#include "Catalogue.h"
#include "Codecs.h"
#include "ConfigStore.h"
#include "Bytes.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace krv {
namespace {

// Finds the scale minimum of the first input. Throwing instead of returning null stops a test that
// would otherwise dereference a missing field.
const CatalogueField& ScaleMin()
{
    const CatalogueField* f = FindField(BlockId::MainImage, "Вход 1 / MaskEditMinVal");
    if (!f)
        throw std::runtime_error("no scale field");
    return *f;
}

TEST(Codecs, ScaleFloatsComeBackUnchanged)
{
    const CatalogueField& f = ScaleMin();
    ConfigStore store;
    // The seed is fixed, so the 20000 random patterns are the same on every run.
    std::mt19937 random(614);
    std::vector<std::uint32_t> patterns = {0x40490FDB, 0x41200000, 0x40200000, 0x3DCCCCCD, 0x00000001,
                                           0x00800000, 0x7F7FFFFF, 0x80000000, 0xC2480000, 0x4B18967F};
    for (int i = 0; i < 20000; ++i)
        patterns.push_back(random());
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::Russian, QLocale::Russia)}) {
        // The default locale is switched so that the round trip is checked under both a point and
        // a comma as decimal separator.
        QLocale::setDefault(locale);
        for (std::uint32_t bits : patterns) {
            float v;
            std::memcpy(&v, &bits, sizeof v);
            // NaN and infinite patterns are skipped; only finite values must round-trip.
            if (!std::isfinite(v))
                continue;
            WriteU32(store.MainImage, f.at.offset, bits);
            ShownValue shown = DecodeShown(f, store.MainImage);
            // The field is cleared before encoding, so a pass cannot come from the old bits simply
            // being left in place.
            WriteU32(store.MainImage, f.at.offset, 0);
            EncodeShown(f, shown, store.MainImage);
            ASSERT_EQ(ReadU32(store.MainImage, f.at.offset), bits) << shown.text.toStdString();
        }
    }
    // Restores the C locale, since the loop ends on the Russian one and later tests would inherit
    // it.
    QLocale::setDefault(QLocale::c());
}

TEST(Codecs, ScaleTexts)
{
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    EXPECT_EQ(ScaleText(10.0f, QLocale::c()), "10");
    EXPECT_EQ(ScaleText(2.5f, QLocale::c()), "2.5");
    EXPECT_EQ(ScaleText(2.5f, ru), "2,5");
    EXPECT_EQ(ScaleText(-50.0f, ru), "-50");

    struct Case {
        const char* text;
        float value;
    };
    const Case cases[] = {
        {"2,5", 2.5f},
        {"7.5", 7.5f},
        {" -3.25 В", -3.25f},
        {"+4", 4.0f},
        {"+-1", 0.0f},
        {"abc", 0.0f},
        {"", 0.0f},
        {"1e3", 1000.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"3.1415927", 3.14159274f},
    };
    // Going by the table: either separator is accepted, a leading sign and trailing words are
    // ignored, and text that does not parse gives 0.
    for (const Case& c : cases)
        EXPECT_EQ(ParseScale(QString::fromUtf8(c.text)), c.value) << c.text;
    // A value beyond single-precision range parses to infinity instead of being clamped.
    EXPECT_TRUE(std::isinf(ParseScale("1e39")));
    EXPECT_EQ(ParseDecimal("0,1"), 0.1);
}

} // namespace
} // namespace krv
