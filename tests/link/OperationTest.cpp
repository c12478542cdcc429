// Device operations against the simulator: texts in order with colours, the
// work buffer, read-back verification, opening failures, hang-ups, noise.
#include "Frame.h"
#include "RecordingPort.h"
#include "SimFixture.h"

#include <QDeadlineTimer>
#include <QThread>

namespace krv::test {
namespace {

using enum DeviceOperation;

using Op = SimFixture;
// Short names for the three colours that the expected texts use.
constexpr auto B = StatusColour::Black;
constexpr auto Bl = StatusColour::Blue;
constexpr auto R = StatusColour::Red;

// Each row gives an operation, its area (0 when it has none), the buffer size it takes and every
// text it shows, in order.
TEST_F(Op, TextsOfSuccessfulOperations)
{
    const struct {
        DeviceOperation operation;
        int area;
        std::size_t size;
        std::vector<ShownText> texts;
    } table[] = {
        {ReadArea, 1, kMainImageSize, {{Msg(1), B}, {Msg(4), B}, {Msg(7), Bl}}},
        {WriteArea, 4, kModeMemorySize, {{Msg(1), B}, {Msg(2), B}, {Msg(4), B}, {Msg(5), Bl}}},
        {CompareArea, 5, kSystemParametersSize, {{Msg(1), B}, {Msg(4), B}, {Msg(8), Bl}}},
        {Identify, 0, 88, {{Msg(1), B}, {Msg(10), Bl}}},
        {Request12, 0, 36, {{Msg(1), B}, {Msg(7), Bl}}},
        {Request14, 0, 12, {{Msg(1), B}, {Msg(7), Bl}}},
        {Request21, 0, 16, {{Msg(1), B}, {Msg(7), Bl}}},
        {SetClock, 0, 6, {{Msg(1), B}, {Msg(11), Bl}}},
        {ApplyConfiguration, 0, 1, {{Msg(1), B}, {Msg(11), Bl}}},
        {Restart, 0, 1, {{Msg(1), B}, {Msg(12), Bl}}},
        {Login, 0, 9, {{Msg(1), B}, {Msg(11), Bl}}},
        {Control, 0, 3, {{Msg(1), B}, {Msg(11), Bl}}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(static_cast<int>(row.operation));
        std::vector<std::uint8_t> buffer(row.size);
        // Compare succeeds only against the simulator's own area, and the clock and control rows
        // get real payloads instead of zeros.
        if (row.operation == CompareArea)
            buffer = sim->Area(row.area);
        if (row.operation == SetClock)
            buffer = {24, 3, 9, 14, 5, 0};
        if (row.operation == Control)
            buffer = {2, 1, 2};
        sink.Clear();
        EXPECT_EQ(Run(row.operation, buffer, row.area), Result::Ok);
        EXPECT_EQ(sink.Texts(), row.texts);
    }
    // The clock row's six bytes reach the simulator unchanged.
    EXPECT_EQ(sim->LastClock(), (std::vector<std::uint8_t>{24, 3, 9, 14, 5, 0}));
}

// One byte is read and dropped right after "BINARY\r", once per operation,
// whether or not the controller sends it: the read-back of a write does not
// wait again for a byte that never comes.
TEST_F(Op, OneByteDroppedAfterTheBinaryLine)
{
    // Both cases: the simulator sends the extra byte after the binary line, or it does not.
    for (const bool binaryByte : {true, false}) {
        sim->SetBinaryAnswerByte(binaryByte);
        for (const DeviceOperation operation : {ReadArea, WriteArea, CompareArea, Identify, Login}) {
            SCOPED_TRACE(testing::Message() << "operation " << static_cast<int>(operation) << " byte " << binaryByte);
            const bool block = operation == ReadArea || operation == WriteArea || operation == CompareArea;
            std::vector<std::uint8_t> buffer = block ? sim->Area(1)
                                                     : std::vector<std::uint8_t>(operation == Identify ? 88 : 9);
            PortLog log;
            // The recording port logs each read and write the operation makes on the simulator
            // port.
            ASSERT_EQ(RunOperation(sink, RecordingFactory(Port(), log), operation, buffer, block ? 1 : 0), Result::Ok);
            const std::vector<PortCall> calls = log.Calls();
            std::vector<std::size_t> dropped;
            for (std::size_t i = 0; i < calls.size(); ++i)
                if (calls[i].kind == PortCall::Read && calls[i].size == 1)
                    dropped.push_back(i);
            // Exactly one one-byte read in the whole log, even for a write followed by its
            // read-back.
            ASSERT_EQ(dropped.size(), 1u);
            const PortCall& before = calls[dropped[0] - 1];
            EXPECT_EQ(before.kind, PortCall::Write);
            EXPECT_EQ(before.bytes, std::vector<std::uint8_t>(kBinaryLine, kBinaryLine + 7));
            // The dropped read returns 1 when the byte came and 0 when it did not, and the
            // operation succeeds either way.
            EXPECT_EQ(calls[dropped[0]].result, binaryByte ? 1 : 0);
        }
    }
}

TEST_F(Op, FailedReadNeverTouchesTheCallersBuffer)
{
    // Only CmdReadArea1 frames go unanswered, so the first two texts are the usual ones and the
    // third is the read failure.
    sim->SetFaults({.command = CmdReadArea1, .silent = true});
    std::vector<std::uint8_t> image(kMainImageSize, 0xEE);
    EXPECT_EQ(Run(ReadArea, image, 1), Result::Failed);
    EXPECT_EQ(sink.Texts(), (std::vector<ShownText>{{Msg(1), B}, {Msg(4), B}, {Msg(15), R}}));
    // The image keeps its 0xEE fill, because a failed read delivers nothing.
    EXPECT_EQ(image, std::vector<std::uint8_t>(kMainImageSize, 0xEE));

    sim->SetFaults({});
    EXPECT_EQ(Run(ReadArea, image, 1), Result::Ok);
    EXPECT_EQ(image, sim->Area(1));
}

TEST_F(Op, VerifyAndCompareMismatch)
{
    // Only area 1 reads are corrupted, so every written block lands but the read-back verification
    // fails.
    sim->SetFaults({.command = CmdReadArea1, .corruptReadBack = true});
    std::vector<std::uint8_t> image = sim->Area(1);
    image[100] ^= 0xFF;
    EXPECT_EQ(Run(WriteArea, image, 1), Result::Failed);
    EXPECT_EQ(sink.Last(), (ShownText{Msg(6), R}));
    EXPECT_EQ(FramesOf(CmdWriteArea1), 21); // every block was acknowledged

    sim->SetFaults({});
    sink.Clear();
    // Compare now succeeds with the same image, so the written data stayed in the area even though
    // verification failed.
    EXPECT_EQ(Run(CompareArea, image, 1), Result::Ok);
    EXPECT_EQ(sink.Last(), (ShownText{Msg(8), Bl}));
    // Flipping the last byte, index 5291 of 5292, is enough for a mismatch.
    image[5291] ^= 1;
    EXPECT_EQ(Run(CompareArea, image, 1), Result::Failed);
    EXPECT_EQ(sink.Last(), (ShownText{Msg(9), R}));
}

TEST_F(Op, LoginRefusedWithStatus2)
{
    sim->SetPassword("secret");
    // Login payloads are nine bytes, the name padded with zeros.
    std::vector<std::uint8_t> wrong = {'o', 't', 'h', 'e', 'r', 0, 0, 0, 0};
    EXPECT_EQ(Run(Login, wrong), Result::Failed);
    EXPECT_EQ(sink.Last(), (ShownText{Msg(19), R}));
    // Without a login the controller refuses writes and reads.
    std::vector<std::uint8_t> modes(kModeMemorySize);
    // A refused write and a refused read show different texts.
    EXPECT_EQ(Run(WriteArea, modes, 4), Result::Failed);
    EXPECT_EQ(sink.Last(), (ShownText{Msg(17), R}));
    EXPECT_EQ(Run(ReadArea, modes, 4), Result::Failed);
    EXPECT_EQ(sink.Last(), (ShownText{Msg(15), R}));
    std::vector<std::uint8_t> right = {'s', 'e', 'c', 'r', 'e', 't', 0, 0, 0};
    EXPECT_EQ(Run(Login, right), Result::Ok);
    EXPECT_EQ(Run(WriteArea, modes, 4), Result::Ok);
}

TEST_F(Op, PortHeldByAnotherOpener)
{
    // Another opener holds COMSIM, so the operation shows a single red text with the port name
    // appended, and no frame reaches the simulator.
    auto holder = MakeQtSerialPort(QStringLiteral("COMSIM"));
    ASSERT_TRUE(holder->Open());
    std::vector<std::uint8_t> id(88);
    EXPECT_EQ(Run(Identify, id), Result::Failed);
    EXPECT_EQ(sink.Texts(), (std::vector<ShownText>{{Msg(0) + "COMSIM", R}}));
    EXPECT_TRUE(sim->Received().empty());
    holder->Close();
    EXPECT_EQ(Run(Identify, id), Result::Ok);

    sink.Clear();
    // A port name with no device behind it fails with the same form of text.
    EXPECT_EQ(RunOperation(sink, QtSerialPortFactory("COMNONE"), Identify, id), Result::Failed);
    EXPECT_EQ(sink.Texts(), (std::vector<ShownText>{{Msg(0) + "COMNONE", R}}));
}

TEST_F(Op, BadAreaAndBadOperation)
{
    std::vector<std::uint8_t> buffer(16, 0xEE);
    // Areas 0 and 8 lie outside 1..7 and are rejected before any frame is sent.
    for (int area : {0, 8}) {
        for (DeviceOperation op : {ReadArea, WriteArea, CompareArea}) {
            sink.Clear();
            EXPECT_EQ(Run(op, buffer, area), Result::Failed);
            EXPECT_EQ(sink.Last(), (ShownText{QString::fromUtf8(kBadAreaText), R}));
        }
    }
    sink.Clear();
    // Operation values outside the enum fail without showing any text.
    EXPECT_EQ(Run(static_cast<DeviceOperation>(12), buffer), Result::Failed);
    EXPECT_EQ(Run(static_cast<DeviceOperation>(-1), buffer), Result::Failed);
    EXPECT_TRUE(sink.Texts().empty());
    EXPECT_TRUE(sim->Received().empty()); // no frame sent for any of them
    EXPECT_EQ(buffer, std::vector<std::uint8_t>(16, 0xEE));
}

TEST_F(Op, ReplacementTexts)
{
    QStringList texts = DefaultStatusMessages();
    texts[10] = "Version read";
    std::vector<std::uint8_t> id(88);
    // SetMessages before Start replaces the status texts; index 10 is the one shown when
    // identification ends.
    TReadData op(sink, Port(), id, Identify);
    op.SetMessages(texts);
    op.Start();
    EXPECT_EQ(op.Wait(), Result::Ok);
    EXPECT_EQ(sink.Last().text, "Version read");

    // A list of the wrong length is ignored.
    sink.Clear();
    TReadData other(sink, Port(), id, Identify);
    // A one-entry list has the wrong length, so the default texts stay.
    other.SetMessages({"x"});
    other.Start();
    // Disposed without an explicit wait: the destructor waits for the end.
}

TEST_F(Op, DisposedWithoutWaitRunsToItsEnd)
{
    std::vector<std::uint8_t> id(88);
    {
        // Leaving the scope destroys op, and its destructor waits for the run, so the final text
        // is already in the sink.
        TReadData op(sink, Port(), id, Identify);
        op.Start();
    }
    EXPECT_EQ(sink.Last(), (ShownText{Msg(10), Bl}));
}

TEST_F(Op, ControllerDisconnectsMidTransfer)
{
    sim->SetFaults({.command = CmdReadArea1, .disconnectAfter = 8});
    std::vector<std::uint8_t> image(kMainImageSize, 0xEE);
    EXPECT_EQ(Run(ReadArea, image, 1), Result::Failed);
    // The simulator's thread finishes its hang-up on its own; the operation
    // may have seen the line go first.
    const QDeadlineTimer limit(10000);
    // Polls every 5 ms for at most 10 s, because the hang-up may finish after Run returns.
    while (!sim->HungUp() && !limit.hasExpired())
        QThread::msleep(5);
    EXPECT_TRUE(sim->HungUp());
    const ShownText last = sink.Last();
    EXPECT_EQ(last.colour, R);
    // The text depends on which side saw the loss first: the lost-port text with the name, or the
    // read failure.
    EXPECT_TRUE(last.text == Msg(3) + "COMSIM" || last.text == Msg(15)) << last.text.toStdString();
    EXPECT_EQ(image, std::vector<std::uint8_t>(kMainImageSize, 0xEE));
    // The port is gone now.
    sink.Clear();
    // With the port gone, opening it fails just as for a missing port.
    EXPECT_EQ(Run(Identify, image), Result::Failed);
    EXPECT_EQ(sink.Last(), (ShownText{Msg(0) + "COMSIM", R}));
}

TEST_F(Op, BitErrorsDuringReadNeverDeliverCorruptData)
{
    // Bit errors at one per thousand, applied to area 1 reads only.
    sim->SetFaults({.command = CmdReadArea1, .bitErrorRate = 0.001});
    const std::vector<std::uint8_t> truth = sim->Area(1);
    // The texts a failed read may end with; any other text fails the test.
    const QStringList failures = {Msg(13), Msg(14), Msg(15), Msg(16), Msg(17)};
    int ok = 0, failed = 0;
    for (int i = 0; i < 10; ++i) {
        std::vector<std::uint8_t> image(kMainImageSize, 0xEE);
        sink.Clear();
        // A success must deliver exactly the simulator's data, and a failure must leave the 0xEE
        // fill and show a red text from the list.
        if (Run(ReadArea, image, 1) == Result::Ok) {
            ++ok;
            EXPECT_EQ(image, truth);
        } else {
            ++failed;
            EXPECT_EQ(image, std::vector<std::uint8_t>(kMainImageSize, 0xEE));
            EXPECT_TRUE(failures.contains(sink.Last().text)) << sink.Last().text.toStdString();
            EXPECT_EQ(sink.Last().colour, R);
        }
    }
    // 5300 bytes at 1 in 1000: most reads meet an error; both outcomes are fine.
    RecordProperty("succeeded", ok);
    RecordProperty("failed", failed);
}

} // namespace
} // namespace krv::test
