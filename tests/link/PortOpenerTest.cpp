// The serial-port opener on real devices: pseudo-terminals, a missing device,
// /dev/null and a plain file, a device this user may not open, and a second
// opener in this and in another process.
#include "LinkLog.h"
#include "PortNames.h"
#include "PortOpener.h"
#include "SimFixture.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSerialPort>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace krv {
// Failures by name in test messages.
inline void PrintTo(PortFailure failure, std::ostream* os) { *os << PortFailureName(failure); }
} // namespace krv

namespace krv::test {
namespace {

// A pseudo-terminal; Path() is the side a serial port opens.
class Pty {
public:
    Pty()
    {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        char name[128] = {};
        if (m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0 &&
            ::ptsname_r(m_master, name, sizeof name) == 0)
            m_path = QString::fromLocal8Bit(name);
    }
    ~Pty()
    {
        if (m_master >= 0)
            ::close(m_master);
    }
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;
    QString Path() const { return m_path; }

private:
    int m_master = -1;
    QString m_path;
};

QString Message(int error) { return QString::fromStdString(std::generic_category().message(error)); }

// Exit codes of a child that could not get to the open at all.
constexpr int kChildCannotDropPrivileges = 100;

// Runs `body` in a forked child; its result is the child's exit code (-1 when
// the child did not exit normally).
int InChild(const std::function<int()>& body)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    if (pid < 0)
        return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The failure the opener reports for `name`, as an exit code (for children).
int OpenCode(const QString& name)
{
    QSerialPort port;
    return int(OpenSerialPort(port, name).failure);
}

class PortOpener : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("ports")));
        qputenv("KRV_PORT_DIR", QFile::encodeName(Ports()));
    }
    void TearDown() override { qunsetenv("KRV_PORT_DIR"); }
    QString Ports() const { return m_dir.filePath(QStringLiteral("ports")); }
    void Publish(const QString& alias, const QString& device)
    {
        ASSERT_TRUE(QFile::link(device, Ports() + QLatin1Char('/') + alias));
    }

    QTemporaryDir m_dir;
};

TEST_F(PortOpener, OpensByAliasWithTheLineSettingsAndReleasesOnClose)
{
    Pty pty;
    ASSERT_FALSE(pty.Path().isEmpty());
    Publish(QStringLiteral("COMTEST"), pty.Path());

    QSerialPort port;
    const PortOpenResult opened = OpenSerialPort(port, QStringLiteral("COMTEST"));
    ASSERT_TRUE(opened.Ok()) << opened.systemMessage.toStdString();
    EXPECT_EQ(opened.device, pty.Path());
    EXPECT_TRUE(opened.systemMessage.isEmpty());
    ASSERT_TRUE(port.isOpen());

    // What the device itself holds, not what Qt remembers.
    termios t{};
    ASSERT_EQ(::tcgetattr(int(port.handle()), &t), 0);
    EXPECT_EQ(::cfgetospeed(&t), speed_t(B19200));
    EXPECT_EQ(::cfgetispeed(&t), speed_t(B19200));
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | IXANY), 0u);

    // Closing releases the port for the next opener, by path this time.
    port.close();
    QSerialPort next;
    EXPECT_TRUE(OpenSerialPort(next, pty.Path()).Ok());
}

// An alias stands for what its link points to now: published, moved to
// another device, dangling, removed, published again.
TEST_F(PortOpener, AliasFollowsItsLink)
{
    Pty first, second;
    ASSERT_FALSE(first.Path().isEmpty());
    ASSERT_FALSE(second.Path().isEmpty());
    const QString alias = QStringLiteral("COMTEST");
    const QString link = Ports() + QStringLiteral("/COMTEST");
    EXPECT_EQ(DeviceForPort(alias), "");
    Publish(alias, first.Path());
    EXPECT_EQ(DeviceForPort(alias), first.Path());
    ASSERT_TRUE(QFile::remove(link));
    Publish(alias, second.Path());
    EXPECT_EQ(DeviceForPort(alias), second.Path());
    ASSERT_TRUE(QFile::remove(link));
    Publish(alias, m_dir.filePath(QStringLiteral("gone")));
    EXPECT_EQ(DeviceForPort(alias), "");
    ASSERT_TRUE(QFile::remove(link));
    EXPECT_EQ(DeviceForPort(alias), "");
    Publish(alias, first.Path());
    EXPECT_EQ(DeviceForPort(alias), first.Path());
}

// One table over the failures that need no change of user. Busy holders are
// a port opened through the opener, and a program that takes only an flock()
// (no lock file, no exclusive mode): that one only our flock() catches.
TEST_F(PortOpener, FailuresAreTyped)
{
    Pty held, flocked;
    ASSERT_FALSE(held.Path().isEmpty());
    ASSERT_FALSE(flocked.Path().isEmpty());
    QSerialPort holder;
    ASSERT_TRUE(OpenSerialPort(holder, held.Path()).Ok());
    const int raw = ::open(QFile::encodeName(flocked.Path()).constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(raw, 0);
    ASSERT_EQ(::flock(raw, LOCK_EX | LOCK_NB), 0);

    QFile plain(m_dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("COM1");
    plain.close();
    Publish(QStringLiteral("COMGONE"), QStringLiteral("/dev/pts/999999"));

    enum Where { HereAndInChild, Here };
    const struct {
        const char* what;
        QString name;
        Where where;
        PortFailure expected;
        int error; // the errno whose message the result carries; 0: any message
    } table[] = {
        {"held through the opener", held.Path(), HereAndInChild, PortFailure::Busy, 0},
        {"held by an flock alone", flocked.Path(), HereAndInChild, PortFailure::Busy, EWOULDBLOCK},
        {"missing device", QStringLiteral("/dev/krv-no-such-port"), Here, PortFailure::Absent, ENOENT},
        {"unknown alias", QStringLiteral("COMNONE"), Here, PortFailure::Absent, ENOENT},
        {"alias of a vanished device", QStringLiteral("COMGONE"), Here, PortFailure::Absent, ENOENT},
        {"no name", QString(), Here, PortFailure::Absent, ENOENT},
        {"not a terminal", QStringLiteral("/dev/null"), Here, PortFailure::Other, ENOTTY},
        {"plain file", plain.fileName(), Here, PortFailure::Other, ENOTTY},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        QSerialPort port;
        const PortOpenResult result = OpenSerialPort(port, row.name);
        EXPECT_EQ(result.failure, row.expected) << result.systemMessage.toStdString();
        EXPECT_FALSE(port.isOpen());
        EXPECT_FALSE(result.systemMessage.isEmpty());
        if (row.error != 0) {
            EXPECT_EQ(result.systemMessage, Message(row.error));
        }
        if (row.where == HereAndInChild) {
            EXPECT_EQ(InChild([&] { return OpenCode(row.name); }), int(row.expected)) << "in another process";
        }
    }

    // The holders were never disturbed: once they let go the ports open.
    holder.close();
    ::close(raw);
    for (const QString& name : {held.Path(), flocked.Path()}) {
        QSerialPort port;
        EXPECT_TRUE(OpenSerialPort(port, name).Ok()) << name.toStdString();
    }
}

// Root may open any device, so the case is made as an unprivileged user: the
// user "nobody" in a child process when the suite runs as root, else this
// user with the device's permission bits taken away.
TEST_F(PortOpener, DeviceThisUserMayNotOpen)
{
    Pty pty;
    ASSERT_FALSE(pty.Path().isEmpty());
    const QByteArray path = QFile::encodeName(pty.Path());
    if (::geteuid() != 0) {
        ASSERT_EQ(::chmod(path.constData(), 0), 0);
        QSerialPort port;
        const PortOpenResult result = OpenSerialPort(port, pty.Path());
        EXPECT_EQ(result.failure, PortFailure::NoPermission) << result.systemMessage.toStdString();
        EXPECT_EQ(result.systemMessage, Message(EACCES));
        return;
    }
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        GTEST_SKIP() << "no user \"nobody\" to open the device as";
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    ASSERT_EQ(::chmod(path.constData(), 0600), 0); // root's alone
    const int code = InChild([&] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            return kChildCannotDropPrivileges;
        return OpenCode(pty.Path());
    });
    if (code == kChildCannotDropPrivileges)
        GTEST_SKIP() << "cannot become \"nobody\" here (setuid refused)";
    EXPECT_EQ(code, int(PortFailure::NoPermission));

    // Root itself still opens it: the refusal was the user's, not the device's.
    QSerialPort port;
    EXPECT_TRUE(OpenSerialPort(port, pty.Path()).Ok());
}

// Failures go to krv.link, at info level, with the device and the system's
// message; a success logs nothing.
TEST_F(PortOpener, FailuresAreLogged)
{
    struct Line {
        QtMsgType type;
        QString text;
    };
    static std::vector<Line> lines;
    lines.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("krv.link.info=true"));
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (QLatin1String(context.category) == QLatin1String("krv.link"))
                lines.push_back({type, text});
        });
    const QString missing = QStringLiteral("/dev/krv-no-such-port-log");
    Pty pty;
    {
        QSerialPort port;
        (void)OpenSerialPort(port, missing); // only the log is looked at
        QSerialPort free;
        EXPECT_TRUE(OpenSerialPort(free, pty.Path()).Ok());
    }
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());

    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].type, QtInfoMsg);
    EXPECT_EQ(lines[0].text, QStringLiteral("cannot open port %1 (%1): absent - %2").arg(missing, Message(ENOENT)));
}

} // namespace
} // namespace krv::test
