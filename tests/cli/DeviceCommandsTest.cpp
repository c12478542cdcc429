// krvctl device commands as a user runs them, against the simulator.
#include "ConfigFile.h"
#include "Cp1251.h"
#include "Frame.h"
#include "SimFixture.h"

#include <QProcess>

#include <sys/stat.h>

namespace krv::test {
namespace {

// What one krvctl run left: its exit code and its standard output and standard error, each split
// into lines.
struct Outcome {
    int exit = -1;
    QStringList out, err;
};

// Each test gets the SimFixture simulator, addressed as COMSIM by the tests, and its own temporary
// directory for the files the tool reads or writes.
class Krvctl : public SimFixture {
protected:
    Outcome Run(const QStringList& args)
    {
        QProcess p;
        p.start(QStringLiteral(KRVCTL_PATH), args);
        // Each run gets up to 60 seconds. A timeout is a non-fatal failure, so the outputs are
        // still read and checked below.
        EXPECT_TRUE(p.waitForFinished(60000));
        Outcome o;
        o.exit = p.exitCode();
        auto lines = [](const QByteArray& b) {
            QStringList l = QString::fromUtf8(b).split('\n');
            // A trailing newline leaves one empty last element after split, and it is dropped.
            // "a\nb\n" gives two lines, and an empty output gives an empty list rather than one
            // empty line.
            if (!l.isEmpty() && l.back().isEmpty())
                l.pop_back();
            return l;
        };
        o.out = lines(p.readAllStandardOutput());
        o.err = lines(p.readAllStandardError());
        return o;
    }
    // Only builds a path inside the temporary directory; the file need not exist.
    QString File(const char* name) const { return files.filePath(name); }
    QTemporaryDir files;
};

TEST_F(Krvctl, Identify)
{
    const Outcome o = Run({"identify", "--port", "COMSIM"});
    EXPECT_EQ(o.exit, 0);
    // Progress messages go to standard error, and the identity goes to standard output as one
    // "key: value" line per field.
    EXPECT_EQ(o.err, (QStringList{Msg(1), Msg(10)}));
    EXPECT_EQ(o.out, (QStringList{"name: KRV614", "modification: TQ", "hardware: 14.02", "software: 01.04",
                                  "bootloader: 01.01", "date: 14.03.2024", "country: 007",
                                  "binding: " + QString(48, ' ') + "-", "imei: 356938035643809",
                                  "unique: 0305419896 2271560481 0000000007 4000000000", "version: TQ.01.04"}));
    // A device path works as well as the alias.
    EXPECT_EQ(Run({"identify", "--port", QString::fromStdString(sim->DevicePath())}).exit, 0);

    // With the controller silent, the same command ends with exit 1 and a different last message.
    sim->SetFaults({.silent = true});
    const Outcome silent = Run({"identify", "--port", "COMSIM"});
    EXPECT_EQ(silent.exit, 1);
    EXPECT_EQ(silent.err, (QStringList{Msg(1), Msg(14)}));
}

TEST_F(Krvctl, ReadWithPassword)
{
    sim->SetPassword("secret8c");
    // Without the password the read is refused, and no output file is created.
    const Outcome refused = Run({"read", "--port", "COMSIM", "-o", File("r.cnt")});
    EXPECT_EQ(refused.exit, 1);
    EXPECT_EQ(refused.err.back(), Msg(19));
    EXPECT_FALSE(QFile::exists(File("r.cnt")));

    const Outcome ok = Run({"read", "--port", "COMSIM", "--password", "secret8c", "-o", File("r.cnt")});
    EXPECT_EQ(ok.exit, 0);
    EXPECT_EQ(ok.err, (QStringList{Msg(1), Msg(10), Msg(1), Msg(11), Msg(1), Msg(4), Msg(7)}));
    MainImageBytes image{};
    ASSERT_EQ(LoadConfigImage(image, File("r.cnt").toStdString()), LoadOk);
    std::vector<std::uint8_t> expected = sim->Area(1);
    // The second character of "secret8c" is in the controller's image. This makes the later
    // checks, that the saved file lacks the password, meaningful.
    ASSERT_EQ(expected[kAdminPasswordOffset + 1], 'e') << "the controller holds the password";
    // Files never carry the password: its whole field is empty.
    std::fill_n(expected.begin() + kAdminPasswordOffset, kAdminPasswordWidth, 0);
    // The saved image equals area 1 of the controller, apart from the zeroed password field.
    EXPECT_EQ(std::vector<std::uint8_t>(image.begin(), image.end()), expected);
    QFile file(File("r.cnt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The raw bytes of the file do not hold the password text either.
    EXPECT_FALSE(file.readAll().contains("ecret8c"));
}

TEST_F(Krvctl, ReadReportsAFailedSave)
{
    const Outcome o = Run({"read", "--port", "COMSIM", "-o", File("no/folder/r.cnt")});
    EXPECT_EQ(o.exit, 1);
    // The last error line is the path followed by the save message.
    EXPECT_EQ(o.err.back(), File("no/folder/r.cnt") + ": Невозможно сохранить файл");
}

TEST_F(Krvctl, ReadWithoutTheMarker)
{
    auto image = sim->Area(1);
    // Byte 1 of area 1 is overwritten so the image lacks its marker. The read must then refuse and
    // save nothing.
    image[1] = 'x';
    sim->SetArea(1, image);
    const Outcome o = Run({"read", "--port", "COMSIM", "-o", File("r.cnt")});
    EXPECT_EQ(o.exit, 1);
    // Only the last two error lines are checked; mid() starts two lines before the end.
    EXPECT_EQ(o.err.mid(o.err.size() - 2),
              (QStringList{"Контроллер не содержит достоверную конфигурацию.",
                           "Настройте параметры как необходимо и запрограммируйте конфигурацию."}));
    EXPECT_FALSE(QFile::exists(File("r.cnt")));
}

TEST_F(Krvctl, ProgramAndCompare)
{
    // A defaults file is written first. It is then programmed with the password "pw" and with
    // --clear-modes.
    ASSERT_EQ(Run({"defaults", "-o", File("d.cnt")}).exit, 0);
    const Outcome o = Run({"program", "--port", "COMSIM", "--password", "pw", "--clear-modes", File("d.cnt")});
    EXPECT_EQ(o.exit, 0);
    EXPECT_EQ(o.err, (QStringList{Msg(1), Msg(10), Msg(1), Msg(11), Msg(1), Msg(2), Msg(4), Msg(5), Msg(1), Msg(2),
                                  Msg(4), Msg(5), Msg(1), Msg(12)}));
    // The controller ends up holding the factory image with 'p' and 'w' at the password offset, so
    // the password given on the command line is written into the image.
    auto expected = std::vector<std::uint8_t>(FactoryMainImage().begin(), FactoryMainImage().end());
    expected[kAdminPasswordOffset] = 'p';
    expected[kAdminPasswordOffset + 1] = 'w';
    EXPECT_EQ(sim->Area(1), expected);
    // Exactly one CmdWriteArea4 frame was received since the simulator started.
    EXPECT_EQ(FramesOf(CmdWriteArea4), 1);

    // The password is in force now; compare does not log in, so the read is refused.
    const Outcome refused = Run({"compare", "--port", "COMSIM", File("d.cnt")});
    // The refused compare prints nothing on standard output.
    EXPECT_EQ(refused.exit, 1);
    EXPECT_EQ(refused.err.back(), Msg(15));
    EXPECT_TRUE(refused.out.isEmpty());
    // With the password it logs in first and compares the file carrying it.
    const Outcome wrong = Run({"compare", "--port", "COMSIM", "--password", "pv", File("d.cnt")});
    // A wrong password ends with the same last message as the refused read in ReadWithPassword.
    EXPECT_EQ(wrong.exit, 1);
    EXPECT_EQ(wrong.err.back(), Msg(19));
    const Outcome equal = Run({"compare", "--port", "COMSIM", "--password", "pw", File("d.cnt")});
    EXPECT_EQ(equal.exit, 0);
    // Equal contents give exit 0 and no output lines, since standard output lists only
    // differences.
    EXPECT_EQ(equal.err, (QStringList{Msg(1), Msg(10), Msg(1), Msg(11), Msg(1), Msg(4), Msg(8)}));
    EXPECT_TRUE(equal.out.isEmpty());

    // Unprotected, with a text in the password field: that one field differs.
    sim->SetPassword("");
    // No password is in force, but the first byte of the password field is set to 'z'.
    auto image = sim->Area(1);
    image[kAdminPasswordOffset] = 'z';
    sim->SetArea(1, image);
    const Outcome differ = Run({"compare", "--port", "COMSIM", File("d.cnt")});
    EXPECT_EQ(differ.exit, 1);
    EXPECT_EQ(differ.err.back(), Msg(9));
    ASSERT_EQ(differ.out.size(), 1);
    // The single difference line shows the controller's "z" against the file's empty value.
    EXPECT_TRUE(differ.out[0].contains("\"z\" -> \"\"")) << differ.out[0].toStdString();

    sim->SetPassword("");
    // The earlier program run sent no apply frame, so the count of 1 below comes from this
    // --no-restart run.
    EXPECT_EQ(Run({"program", "--port", "COMSIM", "--no-restart", File("d.cnt")}).exit, 0);
    EXPECT_EQ(FramesOf(CmdApplyConfiguration), 1);
    // A failed write still ends with the apply command (the controller leaves its loading state).
    sim->SetFaults({.command = CmdWriteArea1, .status = 1});
    const Outcome failed = Run({"program", "--port", "COMSIM", "--no-restart", File("d.cnt")});
    EXPECT_EQ(failed.exit, 1);
    EXPECT_EQ(failed.err.back(), Msg(18));
    EXPECT_EQ(FramesOf(CmdApplyConfiguration), 2);
    // With the faults cleared, compare finds the controller matching the file again.
    sim->SetFaults({});
    const Outcome same = Run({"compare", "--port", "COMSIM", File("d.cnt")});
    EXPECT_EQ(same.exit, 0);
    EXPECT_TRUE(same.out.isEmpty());
    EXPECT_EQ(same.err.back(), Msg(8));
}

TEST_F(Krvctl, UsageAndUnloadableFiles)
{
    // A file whose content is not a configuration, so the program row using it must be refused
    // when loading.
    QFile bad(File("bad.cnt"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a configuration");
    bad.close();
    // Each row must exit with 2, the usage-error code, whether or not it names a port.
    const QList<QStringList> usage = {
        {"identify"},
        {"read", "--port", "COMSIM"},
        {"program", "--port", "COMSIM"},
        {"program", "--port", "COMSIM", File("bad.cnt")},
        {"compare", "--port", "COMSIM", File("missing.cnt")},
        {"control", "--port", "COMSIM", "output", "8", "on"},
        {"control", "--port", "COMSIM", "arm", "0"},
        {"control", "--port", "COMSIM", "output", "1", "scenario", "15"},
        {"sysparams", "frobnicate", "--port", "COMSIM"},
        {"identify", "--port", "COMSIM", "--bogus"},
    };
    for (const QStringList& args : usage)
        EXPECT_EQ(Run(args).exit, 2) << args.join(' ').toStdString();
    // No frame reached the simulator across all ten runs, so every refusal came before any port
    // traffic.
    EXPECT_TRUE(sim->Received().empty());
}

TEST_F(Krvctl, ControlAndClock)
{
    // Each row pairs the control arguments with the three payload bytes that the CmdControl frame
    // must carry.
    const struct {
        QStringList args;
        std::vector<std::uint8_t> payload;
    } table[] = {
        {{"output", "2", "off"}, {2, 1, 2}},
        {{"output", "1", "on"}, {2, 0, 1}},
        {{"output", "3", "scenario", "14"}, {2, 2, 16}},
        {{"arm", "3"}, {0, 2, 0}},
        {{"disarm", "1"}, {1, 0, 0}},
        {{"input", "8"}, {4, 7, 0}},
    };
    for (const auto& row : table) {
        const Outcome o = Run(QStringList{"control", "--port", "COMSIM"} + row.args);
        EXPECT_EQ(o.exit, 0);
        EXPECT_EQ(o.err, (QStringList{Msg(1), Msg(10), Msg(1), Msg(11), Msg(11)}));
        // The last received frame must match, byte for byte, the frame BuildFrame makes from the
        // row's payload.
        EXPECT_EQ(sim->Received().back(), BuildFrame(CmdControl, row.payload));
    }

    // Cleared so that the emptiness check below concerns only the refused set-clock run.
    sim->ClearReceived();
    // A well-formed but invalid date ends with exit 1, not the usage exit 2. Its one error line is
    // the message, and nothing is sent.
    const Outcome invalid = Run({"set-clock", "--port", "COMSIM", "32.01.10 10:00:00"});
    EXPECT_EQ(invalid.exit, 1);
    EXPECT_EQ(invalid.err, QStringList{"Не верно установлено число"});
    EXPECT_TRUE(sim->Received().empty());
    // This text is accepted, and its six numbers reach the controller unchanged and in order,
    // ending with 99.
    EXPECT_EQ(Run({"set-clock", "--port", "COMSIM", "00.00.00 00:00:99"}).exit, 0);
    EXPECT_EQ(sim->LastClock(), (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 99}));
}

// Malformed input is refused as a usage error before anything is sent.
TEST_F(Krvctl, MalformedInputSendsNothing)
{
    // Each text departs from the form "dd.mm.yy hh:mm:ss" with two-digit fields. They show extra
    // or missing parts, letters, a leading or trailing space, a one-digit field, other separators,
    // a four-digit year, or nothing at all.
    const char* clocks[] = {
        "garbage",
        "01.01.01",
        "15.03.24 10:20:30 extra",
        "aa.bb.cc dd:ee:ff",
        " 15.03.24 10:20:30",
        "15.03.24 10:20:30 ",
        "15.03.24 10:20:3",
        "5.03.24 10:20:30",
        "15/03/24 10:20:30",
        "15.03.24T10:20:30",
        "15.03.24 10:20: 3",
        "15.03.24 1a:20:30",
        "15.03.2024 10:20",
        "",
    };
    for (const char* text : clocks) {
        const Outcome o = Run({"set-clock", "--port", "COMSIM", QString::fromUtf8(text)});
        EXPECT_EQ(o.exit, 2) << text;
        // The error stream is checked for emptiness before back(). Its last line must begin the
        // set-clock usage text.
        EXPECT_TRUE(!o.err.isEmpty() && o.err.back().startsWith("usage: krvctl set-clock")) << text;
    }
    // A password the controller cannot hold: 9 characters, in either alphabet.
    const QString tooLong[] = {"123456789", QString::fromUtf8("пароль123")};
    for (const QString& password : tooLong) {
        // Three commands that take a password. Each must refuse it with exit 2, and value(0) makes
        // an empty error stream fail the comparison instead of indexing past the end.
        for (const QStringList& args :
             {QStringList{"read", "--port", "COMSIM", "--password", password, "-o", File("r.cnt")},
              QStringList{"control", "--port", "COMSIM", "--password", password, "arm", "1"},
              QStringList{"restart", "--port", "COMSIM", "--password", password}}) {
            const Outcome o = Run(args);
            EXPECT_EQ(o.exit, 2) << args.join(' ').toStdString();
            EXPECT_EQ(o.err.value(0), QString::fromUtf8("Пароль длиннее 8 символов"));
        }
    }
    // After all the refused runs, no frame was sent, no clock was set and no file was written.
    EXPECT_TRUE(sim->Received().empty());
    EXPECT_FALSE(sim->LastClock());
    EXPECT_FALSE(QFile::exists(File("r.cnt")));

    // Eight characters are counted as characters, not as UTF-8 bytes.
    sim->SetPassword(ToCp1251(QString::fromUtf8("пароль12")));
    // "пароль12" is 8 characters but 14 UTF-8 bytes, since each of its six letters takes 2. In
    // CP1251 each letter is one byte, so the controller holds 8 bytes. The tool must accept the
    // length and log in with the same bytes.
    const Outcome cyrillic = Run(
        {"control", "--port", "COMSIM", "--password", QString::fromUtf8("пароль12"), "arm", "1"});
    EXPECT_EQ(cyrillic.exit, 0);
    // The frame sent after log-in is the control frame for "arm 1".
    EXPECT_EQ(sim->Received().back(), BuildFrame(CmdControl, std::vector<std::uint8_t>{0, 0, 0}));
}

TEST_F(Krvctl, SystemParametersRoundTrip)
{
    // sysparams read saves area 5 of the controller byte for byte.
    const Outcome read = Run({"sysparams", "read", "--port", "COMSIM", "-o", File("sp.bin")});
    EXPECT_EQ(read.exit, 0);
    QFile f(File("sp.bin"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), sim->Area(5));
    // Byte 7 is set to 0x42 in a copy, and programming that copy must write it into area 5.
    bytes[7] = char(0x42);
    QFile g(File("sp2.bin"));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(bytes);
    g.close();
    EXPECT_EQ(Run({"sysparams", "program", "--port", "COMSIM", File("sp2.bin")}).exit, 0);
    EXPECT_EQ(sim->Area(5)[7], 0x42);
    // r.cnt was never written in this test's fresh directory, so naming it is a usage error.
    EXPECT_EQ(Run({"sysparams", "program", "--port", "COMSIM", File("r.cnt")}).exit, 2);
    // A FIFO is not a file of system parameters: refused at once, nothing sent.
    ASSERT_EQ(::mkfifo(File("sp.fifo").toLocal8Bit().constData(), 0600), 0);
    // The run must not block waiting on the FIFO, which no writer opens.
    const Outcome fifo = Run({"sysparams", "program", "--port", "COMSIM", File("sp.fifo")});
    EXPECT_EQ(fifo.exit, 2);
    EXPECT_EQ(fifo.err, QStringList{"Невозможно открыть файл"});
    // Area 5 still holds 0x42, so the FIFO run changed nothing.
    EXPECT_EQ(sim->Area(5)[7], 0x42);
    // A save into a folder that does not exist fails with the save message.
    const Outcome unsaved = Run({"sysparams", "read", "--port", "COMSIM", "-o", File("none/sp.bin")});
    EXPECT_EQ(unsaved.exit, 1);
    EXPECT_EQ(unsaved.err.last(), QStringLiteral("Невозможно сохранить файл"));
}

TEST_F(Krvctl, StatusAndRefusals)
{
    // Status lines are searched anywhere in the output; their order is not checked.
    const Outcome o = Run({"status", "--port", "COMSIM"});
    EXPECT_EQ(o.exit, 0);
    EXPECT_TRUE(o.out.contains("gsm: Зарегистрирован в домашней сети"));
    EXPECT_TRUE(o.out.contains("perimeter2: ОХРАНА"));

    // With byte 20 of the identity changed, restart refuses the version the controller reports. No
    // CmdRestart frame is sent.
    DeviceIdentity id = sim::DefaultSimIdentity();
    id[20] = 0x07;
    sim->SetIdentity(id);
    const Outcome refused = Run({"restart", "--port", "COMSIM"});
    EXPECT_EQ(refused.exit, 1);
    EXPECT_EQ(refused.err.back(), "Версия TQ.01.07 не поддерживается");
    EXPECT_EQ(FramesOf(CmdRestart), 0);
}

TEST_F(Krvctl, PortHeldAndFactoryReset)
{
    // Another open handle on the port makes identify fail with exit 1 and a single line naming the
    // port.
    auto holder = MakeQtSerialPort(QStringLiteral("COMSIM"));
    ASSERT_TRUE(holder->Open());
    const Outcome held = Run({"identify", "--port", "COMSIM"});
    EXPECT_EQ(held.exit, 1);
    EXPECT_EQ(held.err, QStringList{Msg(0) + "COMSIM"});
    holder->Close();

    // With a password set and none given, factory-reset ends with exit 1 and writes nothing to
    // area 1.
    sim->SetPassword("abc");
    const Outcome cancelled = Run({"factory-reset", "--port", "COMSIM"});
    EXPECT_EQ(cancelled.exit, 1);
    EXPECT_EQ(FramesOf(CmdWriteArea1), 0);
    sim->SetPassword("");
    // Without a password, it writes 21 frames to area 1 and reads 21 back.
    EXPECT_EQ(Run({"factory-reset", "--port", "COMSIM"}).exit, 0);
    EXPECT_EQ(FramesOf(CmdWriteArea1), 21);
    EXPECT_EQ(FramesOf(CmdReadArea1), 21); // read back
}

// A batch of controllers on three ports at once, one of them silent: every
// line names its port, each port ends with a summary line, and the run fails
// because one port failed.
TEST_F(Krvctl, SeveralPortsAtOnce)
{
#if KRV_UNDER_TSAN
    // Qt is not built for ThreadSanitizer: operations opening ports in
    // parallel contend for a QReadWriteLock inside Qt, whose private part
    // comes from a free list Qt publishes with atomics the checker cannot
    // see, and it reports a race inside Qt (in about one run of 10 to 50)
    // whose stacks name no Qt function a suppression could match. The run is
    // checked in the other builds.
    GTEST_SKIP() << "parallel ports under ThreadSanitizer";
#endif
    // Two more unpaced simulators run under their own aliases. The third is made silent, so
    // exactly one of the three ports fails.
    auto second = std::make_unique<sim::Simulator>(sim::Options{.alias = "COMSIM2", .paced = false});
    auto third = std::make_unique<sim::Simulator>(sim::Options{.alias = "COMSIM3", .paced = false});
    ASSERT_TRUE(second->Start());
    ASSERT_TRUE(third->Start());
    third->SetFaults({.silent = true});
    const QStringList ports{"--port", "COMSIM", "--port", "COMSIM2", "--port", "COMSIM3"};

    const Outcome id = Run(QStringList{"identify"} + ports);
    EXPECT_EQ(id.exit, 1);
    // Every line, on either stream, starts with a port name or with the summary prefix.
    for (const QString& line : id.out + id.err)
        EXPECT_TRUE(line.startsWith("COMSIM") || line.startsWith(QString::fromUtf8("Итого"))) << line.toStdString();
    EXPECT_TRUE(id.out.contains("COMSIM: imei: 356938035643809"));
    EXPECT_TRUE(id.out.contains("COMSIM2: imei: 356938035643809"));
    EXPECT_TRUE(id.err.contains("COMSIM3: " + Msg(14)));
    // The size guard keeps mid() meaningful. The last four output lines are one result per port in
    // the order given, then the total.
    ASSERT_GE(id.out.size(), 4);
    EXPECT_EQ(id.out.mid(id.out.size() - 4),
              (QStringList{QString::fromUtf8("COMSIM: успешно"), QString::fromUtf8("COMSIM2: успешно"),
                           QString::fromUtf8("COMSIM3: ошибка"), QString::fromUtf8("Итого: успешно 2 из 3")}));

    // Programming a file into all three: the two that answer get it whole.
    ConfigStore store;
    store.SetDefaultMainImage();
    // XOR with 0x5A always changes a byte, because 0x5A is not zero. Byte 400 of the file
    // therefore differs from the default and shows where the file arrived.
    store.MainImage[400] ^= 0x5A;
    ASSERT_EQ(SaveConfigFile(store, File("batch.cnt").toStdString()), 0);
    const Outcome program = Run(QStringList{"program"} + ports + QStringList{File("batch.cnt")});
    EXPECT_EQ(program.exit, 1);
    EXPECT_EQ(sim->Area(1)[400], store.MainImage[400]);
    EXPECT_EQ(second->Area(1)[400], store.MainImage[400]);
    // The silent controller kept its own byte 400.
    EXPECT_NE(third->Area(1)[400], store.MainImage[400]);
    ASSERT_FALSE(program.out.isEmpty());
    // The exit stays 1 because one of the three ports failed.
    EXPECT_EQ(program.out.back(), QString::fromUtf8("Итого: успешно 2 из 3"));

    // All answering and equal: exit 0.
    const Outcome compare = Run(QStringList{"compare", "--port", "COMSIM", "--port", "COMSIM2", File("batch.cnt")});
    EXPECT_EQ(compare.exit, 0);
    ASSERT_FALSE(compare.out.isEmpty());
    // With only the two answering ports, the total is 2 of 2.
    EXPECT_EQ(compare.out.back(), QString::fromUtf8("Итого: успешно 2 из 2"));
    // Commands of one controller refuse a second port.
    EXPECT_EQ(Run({"read", "--port", "COMSIM", "--port", "COMSIM2", "-o", File("x.cnt")}).exit, 2);
    second->Stop();
    third->Stop();
}

} // namespace
} // namespace krv::test
