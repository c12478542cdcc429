// The procedures as chains of operations against the simulator.
#include "DeviceProcedures.h"
#include "Frame.h"
#include "TestHost.h"

namespace krv::test {
namespace {

// Every text and event the procedures produce ends up in this one TestHost, which is passed for
// both host parameters.
class Procedure : public SimFixture {
protected:
    ConfigStore store;
    TestHost host;
    // Declared after store and host, so both are already constructed when procedures receives
    // them.
    DeviceProcedures procedures{store, host, host};

    void SetStoredPassword(const char* pw)
    {
        // The whole field is zeroed first, so a shorter password does not keep the tail of an
        // earlier one. For example, "wrong" written over "secret" would otherwise read "wrongt".
        // memcpy copies no terminator, so pw must fit in kAdminPasswordWidth bytes.
        std::fill_n(store.MainImage.begin() + kAdminPasswordOffset, kAdminPasswordWidth, 0);
        std::memcpy(store.MainImage.data() + kAdminPasswordOffset, pw, std::strlen(pw));
    }
};

TEST_F(Procedure, ProgramTextsAndChain)
{
    // With clearModes set, the chain resets the mode memory to factory values and writes it to
    // area 4. The next test checks the opposite case.
    host.clearModes = true;
    // Both flips make the store differ from what the simulator holds. The equality checks below
    // then prove that the image went out and that the modes were reset.
    store.MainImage[200] ^= 0x55;
    store.ModeMemory[0] ^= 0xFF;
    EXPECT_EQ(procedures.Programm(), Result::Ok);
    // The group Msg(1), Msg(2), Msg(4), Msg(5) appears twice, matching the two areas this run
    // writes, 1 and 4. Msg(12) follows the restart.
    const QStringList expected = {Msg(1), Msg(10), Msg(1), Msg(11), Msg(1), Msg(2), Msg(4),
                                  Msg(5), Msg(1),  Msg(2), Msg(4),  Msg(5), Msg(1), Msg(12)};
    EXPECT_EQ(host.action.Plain(), expected);
    EXPECT_EQ(host.action.Last().colour, StatusColour::Blue);
    EXPECT_EQ(sim->Area(1), std::vector<std::uint8_t>(store.MainImage.begin(), store.MainImage.end()));
    EXPECT_EQ(store.ModeMemory, FactoryModeMemory());
    EXPECT_EQ(sim->Area(4), std::vector<std::uint8_t>(store.ModeMemory.begin(), store.ModeMemory.end()));
    // Actions and monitoring come back only with the timer.
    EXPECT_EQ(host.events,
              (QStringList{"stop monitoring", "page 0", "disable", "identity KRV614", "identity --------", "timer"}));
    // The events from index 6 on are what FinishAfterRestart adds. Here monitoring restarts before
    // actions are re-enabled.
    procedures.FinishAfterRestart();
    EXPECT_EQ(host.events.mid(6), (QStringList{"start monitoring", "enable"}));
}

TEST_F(Procedure, ProgramWithoutClearingModesNeverTouchesThem)
{
    // Values the factory reset would overwrite, so any write to the modes would show up as a
    // mismatch.
    const ModeMemoryBytes modes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    store.ModeMemory = modes;
    EXPECT_EQ(procedures.Programm(), Result::Ok);
    EXPECT_EQ(store.ModeMemory, modes);
    EXPECT_EQ(FramesOf(CmdWriteArea4), 0);
    EXPECT_EQ(FramesOf(CmdRestart), 1);
}

// A stored password that differs from the simulator's makes the login fail. Nothing is written,
// and the run ends by re-enabling actions and then restarting monitoring.
TEST_F(Procedure, ProgramRefusedLoginWritesNothing)
{
    sim->SetPassword("secret");
    SetStoredPassword("wrong");
    EXPECT_EQ(procedures.Programm(), Result::Failed);
    EXPECT_EQ(host.action.Last(), (ShownText{Msg(19), StatusColour::Red}));
    EXPECT_EQ(FramesOf(CmdWriteArea1), 0);
    EXPECT_EQ(host.events.mid(host.events.size() - 2), (QStringList{"enable", "start monitoring"}));

    // With the right password stored, it programs (and the image carries it).
    SetStoredPassword("secret");
    EXPECT_EQ(procedures.Programm(), Result::Ok);
    // Only the first byte of the password field is checked. It shows that the written image
    // includes the stored password.
    EXPECT_EQ(sim->Area(1)[kAdminPasswordOffset], 's');
}

TEST_F(Procedure, ProgramVerifyMismatchSendsNoRestart)
{
    // Area 1 is corrupted on read-back, so verification fails before any restart frame is sent.
    sim->SetFaults({.command = CmdReadArea1, .corruptReadBack = true});
    EXPECT_EQ(procedures.Programm(), Result::Failed);
    EXPECT_EQ(host.action.Last(), (ShownText{Msg(6), StatusColour::Red}));
    EXPECT_EQ(FramesOf(CmdRestart), 0);
    EXPECT_EQ(host.events.back(), "start monitoring");
}

TEST_F(Procedure, ProgramRefusedByTheConfigurationCheck)
{
    DeviceIdentity id = sim::DefaultSimIdentity();
    id[18] = 0x02;
    // Bytes 18 and 19 of the identity hold the hardware version, minor byte first.
    id[19] = 0x13; // hardware 13.02
    sim->SetIdentity(id);
    // Connections are read here as 36-byte records starting at offset 52. Connection 3 is at 52 +
    // 108 = 160, and its low two bits are set to 01.
    store.MainImage[52 + 36 * 3] = (store.MainImage[52 + 36 * 3] & ~3) | 1; // connection 3 of type 1
    EXPECT_EQ(procedures.Programm(), Result::Failed);
    EXPECT_TRUE(host.events.contains("page 4"));
    // filter keeps every event containing the text, so a size of 1 means the check message was
    // shown exactly once. No login or write frame follows.
    EXPECT_TRUE(host.events.filter("message Проверка конфигурации").size() == 1);
    EXPECT_EQ(FramesOf(CmdLogin), 0);
    EXPECT_EQ(FramesOf(CmdWriteArea1), 0);
}

TEST_F(Procedure, IdentificationFailuresAndRefusals)
{
    // A silent simulator never answers, so identification fails. The shown name falls back to the
    // dash placeholder.
    sim->SetFaults({.silent = true});
    EXPECT_EQ(procedures.CompareConf(), Result::Failed);
    EXPECT_EQ(host.action.Last(), (ShownText{Msg(14), StatusColour::Red}));
    EXPECT_EQ(host.shown.name, "--------");

    sim->SetFaults({});
    DeviceIdentity id = sim::DefaultSimIdentity();
    id[20] = 0x05; // software 01.05
    sim->SetIdentity(id);
    host.action.Clear();
    EXPECT_EQ(procedures.ReadConf(), Result::Failed);
    // The third field of ShownText is set only for this refusal text.
    EXPECT_EQ(host.action.Last(), (ShownText{"Версия TQ.01.05 не поддерживается", StatusColour::Blue, true}));
    // Only the first name byte changes, giving "XRV614". The refusal comes before any login frame.
    id[0] = 'X';
    sim->SetIdentity(id);
    EXPECT_EQ(procedures.Programm(), Result::Failed);
    EXPECT_EQ(host.action.Last().text, "Устройство XRV614 не поддерживается");
    EXPECT_EQ(FramesOf(CmdLogin), 0);
}

TEST_F(Procedure, ReadReplacesTheStoreOnlyOnSuccess)
{
    // Starts from the simulator's own area so that only byte 300 differs.
    std::vector<std::uint8_t> image = sim->Area(1);
    image[300] = 0x42;
    sim->SetArea(1, image);
    EXPECT_EQ(procedures.ReadConf(), Result::Ok);
    EXPECT_EQ(store.MainImage[300], 0x42);
    EXPECT_EQ(host.action.Plain(), (QStringList{Msg(1), Msg(10), Msg(1), Msg(11), Msg(1), Msg(4), Msg(7)}));

    // A read failing midway leaves the store and shows the transfer failure,
    // even when the store's own marker is not the default one.
    store.MainImage[0] = 9;
    // A full copy of the store, so that any change made by the failed read shows up at the
    // comparison.
    const ConfigStore before = store;
    // The simulator disconnects partway through answering the area-1 read, so the read fails after
    // it has started.
    sim->SetFaults({.command = CmdReadArea1, .disconnectAfter = 10});
    EXPECT_EQ(procedures.ReadConf(), Result::Failed);
    EXPECT_EQ(store, before);
    EXPECT_EQ(host.action.Last().colour, StatusColour::Red);
    EXPECT_NE(host.action.Last().text, QString::fromUtf8(kInvalidConfigurationText));
    EXPECT_FALSE(host.events.contains("file default.cnt"));
}

// A first byte of 2 is read as a missing marker. The store becomes the factory image, losing both
// 0x42 and 0x17, and the default file is loaded.
TEST_F(Procedure, ReadWithoutTheMarkerGivesDefaults)
{
    std::vector<std::uint8_t> image = sim->Area(1);
    image[0] = 2;
    image[300] = 0x42;
    sim->SetArea(1, image);
    store.MainImage[300] = 0x17;
    EXPECT_EQ(procedures.ReadConf(), Result::Failed);
    EXPECT_EQ(store.MainImage, FactoryMainImage());
    EXPECT_EQ(host.action.Last(), (ShownText{QString::fromUtf8(kInvalidConfigurationText), StatusColour::Red}));
    EXPECT_TRUE(host.events.contains("file default.cnt"));
}

// No password is set on the simulator, so the comparison needs no login. Flipping byte 4000 makes
// the store differ from area 1, which turns Msg(8) into Msg(9).
TEST_F(Procedure, CompareRestartReconfigure)
{
    EXPECT_EQ(procedures.CompareConf(), Result::Ok);
    EXPECT_EQ(host.action.Last(), (ShownText{Msg(8), StatusColour::Blue}));
    EXPECT_EQ(FramesOf(CmdLogin), 0);
    store.MainImage[4000] ^= 1;
    EXPECT_EQ(procedures.CompareConf(), Result::Failed);
    EXPECT_EQ(host.action.Last(), (ShownText{Msg(9), StatusColour::Red}));

    host.events.clear();
    EXPECT_EQ(procedures.Reset(), Result::Ok);
    EXPECT_EQ(host.action.Last(), (ShownText{Msg(12), StatusColour::Blue}));
    EXPECT_EQ(host.events.back(), "timer");

    // Reconfigure applies even after a failed write; its texts stay hidden.
    sim->SetFaults({.command = CmdWriteArea1, .status = 1});
    host.clearModes = true;
    host.action.Clear();
    EXPECT_EQ(procedures.Reconfigurate(), Result::Failed);
    EXPECT_EQ(FramesOf(CmdApplyConfiguration), 1);
    EXPECT_EQ(FramesOf(CmdWriteArea4), 0);
    EXPECT_EQ(host.action.Last(), (ShownText{Msg(18), StatusColour::Red}));
    // Texts from the steps inside Reconfigurate go to host.hidden, not to the visible action list.
    EXPECT_EQ(host.hidden.Last(), (ShownText{Msg(11), StatusColour::Blue}));
}

TEST_F(Procedure, CompareWithAPasswordLogsInFirst)
{
    sim->SetPassword("secret");
    // Nothing stored: the chain has no login and the controller refuses the read.
    EXPECT_EQ(procedures.CompareConf(), Result::Failed);
    EXPECT_EQ(FramesOf(CmdLogin), 0);
    EXPECT_EQ(host.action.Last(), (ShownText{Msg(15), StatusColour::Red}));

    // A wrong password stops before the read.
    SetStoredPassword("wrong");
    host.action.Clear();
    // Clears the recorded frames, so FramesOf counts only this call.
    sim->ClearReceived();
    EXPECT_EQ(procedures.CompareConf(), Result::Failed);
    EXPECT_EQ(host.action.Last(), (ShownText{Msg(19), StatusColour::Red}));
    EXPECT_EQ(FramesOf(CmdReadArea1), 0);

    // The right one: login, then the comparison of the image that carries it.
    SetStoredPassword("secret");
    // Copying area 1 makes the comparison match. It also overwrites the field SetStoredPassword
    // just set, so the login that follows uses whatever area 1 carries.
    auto image = sim->Area(1);
    std::copy(image.begin(), image.end(), store.MainImage.begin());
    host.action.Clear();
    sim->ClearReceived();
    EXPECT_EQ(procedures.CompareConf(), Result::Ok);
    EXPECT_EQ(host.action.Plain(), (QStringList{Msg(1), Msg(10), Msg(1), Msg(11), Msg(1), Msg(4), Msg(8)}));
    EXPECT_EQ(host.action.Last().colour, StatusColour::Blue);
    EXPECT_EQ(FramesOf(CmdLogin), 1);
    EXPECT_EQ(host.events.mid(host.events.size() - 2), (QStringList{"enable", "start monitoring"}));
}

// With no password on the simulator there is no countdown, and both the store and area 1 end up as
// the factory image.
TEST_F(Procedure, FactoryReset)
{
    store.MainImage[500] ^= 0xFF;
    EXPECT_EQ(procedures.FactoryConfig(), Result::Ok);
    EXPECT_FALSE(host.events.contains("countdown"));
    EXPECT_EQ(store.MainImage, FactoryMainImage());
    EXPECT_EQ(sim->Area(1), std::vector<std::uint8_t>(FactoryMainImage().begin(), FactoryMainImage().end()));
    EXPECT_EQ(FramesOf(CmdApplyConfiguration), 1);

    // A password set: the countdown; cancelled, nothing is written.
    sim->SetPassword("secret");
    sim->ClearReceived();
    host.events.clear();
    // The host's countdown does not complete here, so the reset is cancelled with nothing written.
    // The run ends with monitoring restarted, the countdown, and actions re-enabled.
    EXPECT_EQ(procedures.FactoryConfig(), Result::Failed);
    EXPECT_EQ(host.events.mid(host.events.size() - 3), (QStringList{"start monitoring", "countdown", "enable"}));
    EXPECT_EQ(FramesOf(CmdWriteArea1), 0);
}

TEST_F(Procedure, FactoryResetAfterTheCountdown)
{
    // A fresh simulator that has a password and clears it after 0 seconds. The host lets the
    // countdown finish.
    StartSim({.password = "secret", .clearAfterSeconds = 0});
    host.countdownCompletes = true;
    EXPECT_EQ(procedures.FactoryConfig(), Result::Ok);
    EXPECT_TRUE(host.events.contains("countdown"));
    // The first byte of the password field is zero after the reset.
    EXPECT_EQ(sim->Area(1)[kAdminPasswordOffset], 0);
}

// System-parameter procedures report to host.system. Reading copies area 5 into the store and
// enables programming, and writing back byte 23 leaves host.action empty.
TEST_F(Procedure, SystemParameters)
{
    EXPECT_EQ(procedures.ReadSystemParameters(), Result::Ok);
    EXPECT_EQ(host.system.Plain(), (QStringList{Msg(1), Msg(10), Msg(1), Msg(11), Msg(1), Msg(4), Msg(7)}));
    EXPECT_EQ(std::vector<std::uint8_t>(store.SystemParameters.begin(), store.SystemParameters.end()), sim->Area(5));
    EXPECT_TRUE(host.events.contains("enable programming"));
    store.SystemParameters[23] = 0x77;
    EXPECT_EQ(procedures.ProgramSystemParameters(), Result::Ok);
    EXPECT_EQ(sim->Area(5)[23], 0x77);
    EXPECT_EQ(host.system.Last(), (ShownText{Msg(5), StatusColour::Blue}));
    EXPECT_TRUE(host.action.Texts().empty());

    // A refused login leaves the block and the program button alone.
    sim->SetPassword("secret");
    host.events.clear();
    const auto before = store.SystemParameters;
    // The refused login leaves the store's block equal to the copy taken just before it.
    EXPECT_EQ(procedures.ReadSystemParameters(), Result::Failed);
    EXPECT_EQ(host.system.Last(), (ShownText{Msg(19), StatusColour::Red}));
    EXPECT_EQ(store.SystemParameters, before);
    EXPECT_FALSE(host.events.contains("enable programming"));
    EXPECT_EQ(host.events.back(), "start monitoring");
}

TEST_F(Procedure, ControlAndClockChains)
{
    // The three control bytes go out unchanged as the payload of the last frame. Step Msg(11) is
    // also shown on panel3.
    EXPECT_EQ(procedures.SendControl({2, 1, 2}), Result::Ok);
    EXPECT_EQ(host.action.Plain(), (QStringList{Msg(1), Msg(10), Msg(1), Msg(11)}));
    EXPECT_TRUE(host.events.contains("panel3 " + Msg(11)));
    const auto frames = sim->Received();
    EXPECT_EQ(frames.back(), BuildFrame(CmdControl, std::vector<std::uint8_t>{2, 1, 2}));

    host.action.Clear();
    // The clock chain shows only Msg(1) and Msg(10), and the simulator keeps the six bytes exactly
    // as sent.
    EXPECT_EQ(procedures.SendClock({0, 0, 0, 0, 0, 99}), Result::Ok);
    EXPECT_EQ(host.action.Plain(), (QStringList{Msg(1), Msg(10)}));
    EXPECT_EQ(sim->LastClock(), (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 99}));

    sim->SetPassword("pw");
    host.events.clear();
    EXPECT_EQ(procedures.SendControl({0, 2, 0}), Result::Failed);
    EXPECT_EQ(host.action.Last().text, Msg(19));
    // Received frames were not cleared, so the count of 1 is the frame from the first call. This
    // refused call sent no control frame.
    EXPECT_EQ(FramesOf(CmdControl), 1);
    EXPECT_EQ(host.events.mid(host.events.size() - 2), (QStringList{"enable", "start monitoring"}));
}

} // namespace
} // namespace krv::test
