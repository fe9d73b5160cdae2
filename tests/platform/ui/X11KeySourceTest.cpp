/*
 * Checks that X11KeySource reads the keys held on an X server, using a throwaway Xvfb process
 * rather than the desktop the tests run on. The helper class starts the server and learns its
 * display, xdotool presses keys there, and a source connected to that display is read through
 * keyboardState. Where the server or the key presses are not available, the test skips instead of
 * failing.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "app/KeyboardState.h"
#include "platform/ui/X11KeySource.h"
#include "support/EventLoop.h"
#include "support/TempDir.h"

using namespace tavrin;

namespace {

// A private X server for one test, on a display number the server picks itself.
class PrivateXServer {
public:
    PrivateXServer() {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty()) return;
        const QString numberFile = QString::fromStdString(dir_.file("display"));
        // exec puts Xvfb in the shell's place, so terminate() in the destructor reaches the server
        // itself. The path travels as $0, which spares it from quoting.
        server_.start("/bin/sh", {"-c", "exec Xvfb -displayfd 3 -nolisten tcp -screen 0 640x480x24 3>\"$0\"", numberFile});
        // A server that exits ends the wait early and leaves display_ empty, which the test takes
        // as its cue to skip.
        processEventsUntil([&] {
            QFile file(numberFile);
            if (file.open(QIODevice::ReadOnly)) display_ = file.readAll().trimmed();
            return !display_.isEmpty() || server_.state() == QProcess::NotRunning;
        },
                           20000);
        if (!display_.isEmpty()) display_.prepend(':');
    }
    ~PrivateXServer() {
        server_.terminate();
        server_.waitForFinished(5000);
    }

    const QByteArray& display() const { return display_; }

    // Runs xdotool against this server; false when it is missing or fails.
    bool xdotool(const QStringList& arguments) const {
        if (QStandardPaths::findExecutable("xdotool").isEmpty()) return false;
        QProcess tool;
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", QString::fromLatin1(display_));
        tool.setProcessEnvironment(environment);
        tool.start("xdotool", arguments);
        return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    }

private:
    TempDir dir_;
    QProcess server_;
    QByteArray display_;
};

TEST(X11KeySource, SeesASyntheticKeyHeldOnTheServer) {
    PrivateXServer server;
    if (server.display().isEmpty()) GTEST_SKIP() << "no Xvfb to run a private X server";

    auto idle = X11KeySource::connect(server.display().constData());
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(keyboardState(*idle), std::nullopt);

    if (!server.xdotool({"keydown", "shift", "keydown", "l"})) GTEST_SKIP() << "xdotool cannot press keys here";
    // Connected after the press, so the source has to read keys that are already down rather than
    // follow new events.
    auto held = X11KeySource::connect(server.display().constData());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(keyboardState(*held), QString("l")) << "shift adds nothing and the letter reads without it";
    server.xdotool({"keyup", "l", "keyup", "shift"});
}

TEST(X11KeySource, NoServerMeansNoSource) {
    EXPECT_EQ(X11KeySource::connect(":9999"), nullptr);
}

}  // namespace
