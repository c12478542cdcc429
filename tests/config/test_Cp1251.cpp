/*
 * Tests the conversion between UTF-8 and code page 1251 in both directions. It covers known
 * letters and signs, a round trip of every non-zero byte, characters the code page lacks, cut
 * UTF-8 sequences and embedded zero bytes.
 */
#include "Cp1251.h"

#include <gtest/gtest.h>

using namespace krv;

TEST(Cp1251, LettersAndSigns)
{
    const struct {
        const char* utf8;
        std::string cp1251;
    } cases[] = {
        {"АБВ", "\xC0\xC1\xC2"},
        {"яЯ", "\xFF\xDF"},
        {"Ёё", "\xA8\xB8"},
        {"№", "\xB9"},
        {"°", "\xB0"},
        {"ВХОД1", "\xC2\xD5\xCE\xC4"
                  "1"},
        {"lynx 5870", "lynx 5870"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp1251FromUtf8(c.utf8), c.cp1251) << c.utf8;
        EXPECT_EQ(Utf8FromCp1251(c.cp1251), c.utf8) << c.utf8;
    }
}

TEST(Cp1251, EveryByteRoundTrips)
{
    // 0x98, the one byte the code page leaves undefined, included.
    std::string all;
    // Byte 0 is left out here; an embedded zero is checked at the end of the next test.
    for (int b = 1; b < 256; ++b)
        all += char(b);
    EXPECT_EQ(Cp1251FromUtf8(Utf8FromCp1251(all)), all);
    // The same round trip goes through the other pair of conversion functions.
    EXPECT_EQ(ToCp1251(FromCp1251(all)), all);
}

TEST(Cp1251, CharactersOutsideTheCodePage)
{
    EXPECT_EQ(Cp1251FromUtf8("a中b"), "a?b");
    EXPECT_EQ(Cp1251FromUtf8("\xE2\x82"), "?") << "a cut UTF-8 sequence";
    EXPECT_EQ(Utf8FromCp1251("\x98"), "\xEF\xBF\xBD");
    // U+FFFD, which decoding 0x98 produces, encodes back to 0x98; this is what lets every byte
    // round-trip.
    EXPECT_EQ(Cp1251FromUtf8("a\xEF\xBF\xBD"
                             "b"),
              "a\x98"
              "b")
        << "the character that stands for 0x98";
    EXPECT_EQ(Cp1251FromUtf8("\xEF\xBF"), "?") << "a cut replacement character";
    EXPECT_EQ(Cp1251FromUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}
