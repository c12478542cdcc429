/*
 * Checks the fixed three-byte command payloads and the clock text used to set the device time.
 * ClockPayload turns "dd.mm.yy hh:mm:ss" into six bytes, ordered from year down to second.
 * ValidateClockText returns a Russian message for the first bad field, or nothing when the text is
 * valid.
 */
#include "ControlCommands.h"

#include <gtest/gtest.h>

namespace krv {
namespace {

TEST(ControlCommands, Payloads)
{
    // Outputs and scenarios share first byte 2. For example, scenario 2 with number 13 puts 16 in
    // the third byte.
    EXPECT_EQ(OutputOffPayload(1), (std::array<std::uint8_t, 3>{2, 1, 2}));
    EXPECT_EQ(OutputOnPayload(0), (std::array<std::uint8_t, 3>{2, 0, 1}));
    EXPECT_EQ(ScenarioPayload(2, 13), (std::array<std::uint8_t, 3>{2, 2, 16}));
    EXPECT_EQ(ArmPayload(2), (std::array<std::uint8_t, 3>{0, 2, 0}));
    EXPECT_EQ(DisarmPayload(3), (std::array<std::uint8_t, 3>{1, 3, 0}));
    EXPECT_EQ(InputPayload(7), (std::array<std::uint8_t, 3>{4, 7, 0}));
}

TEST(ControlCommands, ClockText)
{
    const struct {
        const char* text;
        std::array<std::uint8_t, 6> payload; // year, month, day, hour, minute, second
        const char* message;                 // nullptr: valid
    } table[] = {
        {"09.03.07 14:05:00", {7, 3, 9, 14, 5, 0}, nullptr},
        {"00.00.00 00:00:99", {0, 0, 0, 0, 0, 99}, nullptr},
        {"32.01.10 10:00:00", {10, 1, 32, 10, 0, 0}, "Не верно установлено число"},
        {"01.13.10 10:00:00", {10, 13, 1, 10, 0, 0}, "Не верно установлен месяц"},
        {"31.12.99 24:00:00", {99, 12, 31, 24, 0, 0}, "Не верно установлены часы"},
        {"31.12.99 23:60:00", {99, 12, 31, 23, 60, 0}, "Не верно установлены минуты"},
        {"32.13.10 24:60:00", {10, 13, 32, 24, 60, 0}, "Не верно установлено число"}, // first violation
        {" 1. 2. 3  4: 5: 6", {3, 2, 1, 4, 5, 6}, nullptr},                           // leading blanks
        {"--.--.-- --:--:--", {0, 0, 0, 0, 0, 0}, nullptr},                           // the empty mask
        {"12", {0, 0, 12, 0, 0, 0}, nullptr},                                         // cut short
        {"01.01.01 01:01:300", {1, 1, 1, 1, 1, 44}, nullptr},                         // seconds: low 8 bits, unchecked
        {"261.01.10 10:00:00", {0, 0, 5, 10, 0, 0}, "Не верно установлено число"},
    };
    // Day, month, hour and minute are checked in that order, and a zero day or month passes, as do
    // any seconds. The "261" row shows that the check sees 261 before it is cut to 8 bits, which
    // leaves 5 in the payload. In the same way, 300 seconds become 300 - 256 = 44.
    for (const auto& row : table) {
        EXPECT_EQ(ClockPayload(row.text), row.payload) << row.text;
        const auto message = ValidateClockText(row.text);
        if (row.message)
            EXPECT_EQ(message.value_or("valid"), QString::fromUtf8(row.message)) << row.text;
        else
            EXPECT_FALSE(message) << row.text;
    }
}

} // namespace
} // namespace krv
