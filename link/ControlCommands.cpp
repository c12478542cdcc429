#include "ControlCommands.h"

#include "UiText.h"

#include <algorithm>

namespace krv {
namespace {

// The number at `at`: leading spaces skipped, digits up to the first
// non-digit, 0 without a digit. Saturates far above every limit.
std::uint32_t NumberAt(std::string_view text, std::size_t at)
{
    std::size_t i = at;
    while (i < text.size() && text[i] == ' ')
        ++i;
    std::uint32_t v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        v = std::min<std::uint32_t>(v * 10 + std::uint32_t(text[i] - '0'), 1'000'000u);
    return v;
}

constexpr std::size_t kClockPositions[6] = {6, 3, 0, 9, 12, 15}; // year, month, day, hour, minute, second

} // namespace

std::array<std::uint8_t, 3> OutputOnPayload(int output) { return {2, std::uint8_t(output), 1}; }
std::array<std::uint8_t, 3> OutputOffPayload(int output) { return {2, std::uint8_t(output), 2}; }
std::array<std::uint8_t, 3> ScenarioPayload(int output, int scenario)
{
    return {2, std::uint8_t(output), std::uint8_t(scenario + 3)};
}
// The third byte has no meaning for these sub-commands; it is sent as 0.
std::array<std::uint8_t, 3> ArmPayload(int perimeter) { return {0, std::uint8_t(perimeter), 0}; }
std::array<std::uint8_t, 3> DisarmPayload(int perimeter) { return {1, std::uint8_t(perimeter), 0}; }
std::array<std::uint8_t, 3> InputPayload(int input) { return {4, std::uint8_t(input), 0}; }

std::array<std::uint8_t, 6> ClockPayload(std::string_view text)
{
    std::array<std::uint8_t, 6> bytes{};
    for (int i = 0; i < 6; ++i)
        bytes[i] = std::uint8_t(NumberAt(text, kClockPositions[i]) & 0xFF);
    return bytes;
}

std::optional<QString> ValidateClockText(std::string_view text)
{
    // Each number is checked whole: a number too long for the field (possible
    // only outside the masked field) is refused, not cut to its low 8 bits.
    const struct {
        std::size_t at;
        std::uint32_t max;
        const char* message;
    } checks[] = {
        {0, 31, "Не верно установлено число"},   {3, 12, "Не верно установлен месяц"},
        {6, 99, "Не верно установлен год"},      {9, 23, "Не верно установлены часы"},
        {12, 59, "Не верно установлены минуты"},
    };
    for (const auto& c : checks)
        if (NumberAt(text, c.at) > c.max)
            return U(c.message);
    return std::nullopt;
}

} // namespace krv
