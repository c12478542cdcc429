#pragma once
// The four exchanges of the protocol. They run inside one device operation,
// on its thread, with the port open and binary mode entered.
//
// Each returns Ok on success and Failed on failure. On failure it has shown the
// failure text in red on the sink and sends nothing further; on success it
// leaves the sink's text alone (block transfers move the progress bar).
//
// Every request is tried up to 3 times (purge, write, read the expected
// answer length) until an attempt returns exactly the expected number of
// bytes; only the last attempt's answer is judged: byte count, check byte,
// echoed fields, status byte.
#include "Result.h"
#include "SerialPort.h"
#include "StatusSink.h"

#include <cstdint>
#include <span>

namespace krv {

inline constexpr int kAttempts = 3;

struct ExchangeContext {
    SerialPort& port;
    StatusSink& sink;
    const QStringList& messages; // 20 entries
};

// Command `command` with no payload; copies the N = dest.size() data bytes of
// the answer into dest on success (dest untouched on failure).
[[nodiscard]] Result Query(ExchangeContext& ctx, std::uint8_t command, std::span<std::uint8_t> dest);
// Command with `payload`; success needs the echoed start byte and command and
// status 0.
[[nodiscard]] Result SendCommand(ExchangeContext& ctx, std::uint8_t command, std::span<const std::uint8_t> payload);
// Writes `source` to `area` from `startOffset` in blocks of at most 256 bytes.
[[nodiscard]] Result WriteBlocks(ExchangeContext& ctx, int area, std::uint32_t startOffset,
                                 std::span<const std::uint8_t> source);
// Whether a block transfer starts by reading and dropping the byte the
// controller may send after "BINARY\r". The byte comes once per operation: a
// read-back that follows a write in the same operation has nothing to drop,
// and its discard would only wait out the read timeout.
enum class BinaryByte { Discard, AlreadyDiscarded };

// Reads dest.size() bytes of `area` from `startOffset`. On failure dest may
// hold the blocks received so far.
[[nodiscard]] Result ReadBlocks(ExchangeContext& ctx, int area, std::uint32_t startOffset, std::span<std::uint8_t> dest,
                                BinaryByte binaryByte = BinaryByte::Discard);

// Reads and drops the one byte the controller may send after "BINARY\r".
// False on a port error.
[[nodiscard]] bool DiscardOneByte(SerialPort& port);

} // namespace krv
