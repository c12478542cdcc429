/*
 * Carries out the protocol's serial exchanges. Each public exchange first drops the byte that may
 * follow the binary-mode line, then sends frames through Exchange, which retries. It judges the
 * answer with CountAndCheckRight and the echo checks. Failures are shown in red on the context's
 * sink using the message list, and a port error adds the port's name. Block transfers loop over
 * chunks of at most kBlockSize bytes, advancing the offset and progress bar, and stop at the first
 * bad block.
 */
#include "Exchanges.h"

#include "Bytes.h"
#include "Frame.h"

#include <algorithm>
#include <vector>

namespace krv {
namespace {

// Only BlockRead changes the text for a wrong count; the other kinds choose between no answer and
// an invalid answer.
enum class Kind { Query, Command, BlockWrite, BlockRead };

void Fail(ExchangeContext& ctx, int message) { ctx.sink.ShowStatus(ctx.messages.value(message), StatusColour::Red); }

void FailPort(ExchangeContext& ctx)
{
    ctx.sink.ShowStatus(ctx.messages.value(MsgPortError) + ctx.port.Name(), StatusColour::Red);
}

// One request with up to three attempts. Returns the count of the last
// attempt's answer in `answer` (resized to it), or false on a port error.
bool Exchange(ExchangeContext& ctx, std::span<const std::uint8_t> request, std::size_t expected,
              std::vector<std::uint8_t>& answer)
{
    // Sized once to expected; every attempt reads into the full buffer after purging stale input.
    answer.assign(expected, 0);
    int got = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (!ctx.port.Purge() || !ctx.port.Write(request))
            return false;
        got = ctx.port.Read(answer);
        if (got < 0)
            return false;
        // A short or empty answer triggers another attempt; after the last one its count is kept
        // for the caller to judge, e.g. 4 of 6 bytes leaves answer with 4.
        if (std::size_t(got) == expected)
            break;
    }
    answer.resize(std::size_t(got));
    return true;
}

// Judges the count and the check byte; true when both are right, otherwise
// it has shown the failure.
bool CountAndCheckRight(ExchangeContext& ctx, Kind kind, const std::vector<std::uint8_t>& answer, std::size_t expected)
{
    // An empty answer means no reply at all; a partial one is an invalid answer.
    if (answer.size() != expected) {
        if (kind == Kind::BlockRead)
            Fail(ctx, MsgTransferCode1);
        else
            Fail(ctx, answer.empty() ? MsgNoAnswer : MsgNoValidAnswer);
        return false;
    }
    if (!CheckByteMatches(answer)) {
        Fail(ctx, MsgTransferCode2);
        return false;
    }
    return true;
}

// Called only after the count check, so answer has at least 11 bytes and indexes up to 9 are in
// range; bytes 2..3 are not compared.
bool BlockEchoRight(const std::vector<std::uint8_t>& answer, std::span<const std::uint8_t> request)
{
    // start, command, address (offsets 4..7) and count (8..9) as requested.
    return answer[0] == request[0] && answer[1] == request[1] &&
           std::equal(answer.begin() + 4, answer.begin() + 10, request.begin() + 4);
}

} // namespace

// Only a negative read counts as an error; receiving no byte is fine.
bool DiscardOneByte(SerialPort& port)
{
    std::uint8_t b[1];
    return port.Read(b) >= 0;
}

// The answer is the frame overhead plus dest.size() data bytes, with data from index 4; e.g. a
// 16-byte dest expects 21 bytes.
Result Query(ExchangeContext& ctx, std::uint8_t command, std::span<std::uint8_t> dest)
{
    if (!DiscardOneByte(ctx.port)) {
        FailPort(ctx);
        return Result::Failed;
    }
    const auto request = BuildFrame(command, {});
    const std::size_t expected = dest.size() + kFrameOverhead;
    std::vector<std::uint8_t> answer;
    if (!Exchange(ctx, request, expected, answer)) {
        FailPort(ctx);
        return Result::Failed;
    }
    if (!CountAndCheckRight(ctx, Kind::Query, answer, expected))
        return Result::Failed;
    if (answer[0] != request[0] || answer[1] != request[1]) {
        Fail(ctx, MsgTransferCode3);
        return Result::Failed;
    }
    std::copy_n(answer.begin() + 4, dest.size(), dest.begin());
    return Result::Ok;
}

Result SendCommand(ExchangeContext& ctx, std::uint8_t command, std::span<const std::uint8_t> payload)
{
    if (!DiscardOneByte(ctx.port)) {
        FailPort(ctx);
        return Result::Failed;
    }
    const auto request = BuildFrame(command, payload);
    std::vector<std::uint8_t> answer;
    if (!Exchange(ctx, request, kCommandAnswerSize, answer)) {
        FailPort(ctx);
        return Result::Failed;
    }
    if (!CountAndCheckRight(ctx, Kind::Command, answer, kCommandAnswerSize))
        return Result::Failed;
    // The status byte sits at index 4 of the 6-byte answer. Flash-error and password texts win
    // over the echo check; a bad echo with status 0 shows transfer code 3.
    const std::uint8_t status = answer[4];
    const bool echoed = answer[0] == request[0] && answer[1] == request[1];
    if (echoed && status == StatusOk)
        return Result::Ok;
    Fail(ctx, status == StatusFlashError         ? MsgFlashError
              : status == StatusPasswordRequired ? MsgPasswordRequired
                                                 : MsgTransferCode3);
    return Result::Failed;
}

Result WriteBlocks(ExchangeContext& ctx, int area, std::uint32_t startOffset, std::span<const std::uint8_t> source)
{
    // The bar is reset to 0 of the total before any port traffic, so it is also reset when the
    // exchange fails early.
    ctx.sink.ShowProgress(0, int(source.size()));
    if (!DiscardOneByte(ctx.port)) {
        FailPort(ctx);
        return Result::Failed;
    }
    const auto command = WriteCommandOfArea(area);
    if (!command) {
        ctx.sink.ShowStatus(QString::fromUtf8(kBadAreaText), StatusColour::Red);
        return Result::Failed;
    }
    std::vector<std::uint8_t> answer;
    std::size_t done = 0;
    while (done < source.size()) {
        // e.g. 600 bytes go as 256, 256 and 88, at startOffset, +256 and +512.
        const std::size_t count = std::min(kBlockSize, source.size() - done);
        const auto request = BuildWriteBlock(*command, std::uint32_t(startOffset + done), source.subspan(done, count));
        if (!Exchange(ctx, request, kWriteAckSize, answer)) {
            FailPort(ctx);
            return Result::Failed;
        }
        if (!CountAndCheckRight(ctx, Kind::BlockWrite, answer, kWriteAckSize))
            return Result::Failed;
        // The status follows the echoed start, command, length, address and count at index 10 of
        // the 13-byte acknowledgement.
        const std::uint8_t status = answer[10];
        if (!BlockEchoRight(answer, request) || status != StatusOk) {
            Fail(ctx, status == StatusFlashError ? MsgFlashError : MsgTransferCode3);
            return Result::Failed;
        }
        done += count;
        ctx.sink.ShowProgress(int(done), int(source.size()));
    }
    return Result::Ok;
}

Result ReadBlocks(ExchangeContext& ctx, int area, std::uint32_t startOffset, std::span<std::uint8_t> dest,
                  BinaryByte binaryByte)
{
    ctx.sink.ShowProgress(0, int(dest.size()));
    // With AlreadyDiscarded the leading byte is not read; the area check still comes before any
    // block request.
    if (binaryByte == BinaryByte::Discard && !DiscardOneByte(ctx.port)) {
        FailPort(ctx);
        return Result::Failed;
    }
    const auto command = ReadCommandOfArea(area);
    if (!command) {
        ctx.sink.ShowStatus(QString::fromUtf8(kBadAreaText), StatusColour::Red);
        return Result::Failed;
    }
    std::vector<std::uint8_t> answer;
    std::size_t done = 0;
    while (done < dest.size()) {
        const std::size_t count = std::min(kBlockSize, dest.size() - done);
        const auto request = BuildReadBlock(*command, std::uint32_t(startOffset + done), std::uint16_t(count));
        // Each block answer is count plus kReadAnswerOverhead bytes, data from index 10; e.g. a
        // full block expects 267.
        const std::size_t expected = count + kReadAnswerOverhead;
        if (!Exchange(ctx, request, expected, answer)) {
            FailPort(ctx);
            return Result::Failed;
        }
        if (!CountAndCheckRight(ctx, Kind::BlockRead, answer, expected))
            return Result::Failed;
        if (!BlockEchoRight(answer, request)) {
            Fail(ctx, MsgTransferCode3);
            return Result::Failed;
        }
        // Copied into dest block by block, which is why a failure leaves earlier blocks in place.
        std::copy_n(answer.begin() + 10, count, dest.begin() + done);
        done += count;
        ctx.sink.ShowProgress(int(done), int(dest.size()));
    }
    return Result::Ok;
}

} // namespace krv
