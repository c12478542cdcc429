#pragma once
// Where the repeated records of MainImage lie: the first record's offset, the
// distance between two records and their number. The factory defaults, the
// field catalogue and the pages all take record places from here.
#include <cstddef>
#include <cstdint>

namespace krv {

struct RecordLayout {
    std::uint16_t base;   // MainImage offset of record 0
    std::uint16_t stride; // bytes from one record to the next
    std::uint8_t count;

    constexpr std::size_t At(int record) const { return base + std::size_t(stride) * std::size_t(record); }
};

inline constexpr RecordLayout kConnectionRecords{68, 36, 8}; // connection k at 32 + 36k
inline constexpr RecordLayout kInputRecords{360, 92, 16};
inline constexpr RecordLayout kOutputRecords{1832, 52, 7}; // relay 1, relay 2, output 1..5
inline constexpr RecordLayout kScenarioRecords{2196, 34, 14};
inline constexpr RecordLayout kTaskRows{2680, 16, 8};
inline constexpr RecordLayout kPerimeterRecords{3087, 51, 4};
inline constexpr RecordLayout kKeySlots{3292, 32, 32};
inline constexpr RecordLayout kProfileRecords{4316, 122, 8};

} // namespace krv
