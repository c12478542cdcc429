#pragma once
// Payloads of the control command (20) and the clock command (13), and the
// check of a clock text before it is sent. No widgets.
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace krv {

// Command 20 payloads. Output k and perimeter/input n are 0-based here.
std::array<std::uint8_t, 3> OutputOnPayload(int output);
std::array<std::uint8_t, 3> OutputOffPayload(int output);
std::array<std::uint8_t, 3> ScenarioPayload(int output, int scenario); // scenario 0..13 -> 3..16
std::array<std::uint8_t, 3> ArmPayload(int perimeter);
std::array<std::uint8_t, 3> DisarmPayload(int perimeter);
std::array<std::uint8_t, 3> InputPayload(int input);

// Command 13: the six bytes read from a "dd.mm.yy hh:mm:ss" text. Each number
// is read at its fixed position (day 0, month 3, year 6, hour 9, minute 12,
// second 15), skipping leading spaces, up to the first non-digit; no digit
// gives 0; the byte is the number's low 8 bits.
std::array<std::uint8_t, 6> ClockPayload(std::string_view text);
// The validation of "Установить": nullopt when valid, else the message text.
// Day, month, year, hour and minute must not exceed 31, 12, 99, 23, 59 (zero
// passes, seconds are not checked).
std::optional<QString> ValidateClockText(std::string_view text);

} // namespace krv
