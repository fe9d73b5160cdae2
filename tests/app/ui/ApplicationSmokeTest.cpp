/*
 * Runs the real application binary on one file in a temporary environment, follows its progress
 * through the log it writes, then asks it to end and checks for a clean exit.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "support/AppEnvironment.h"
#include "support/EventLoop.h"
#include "support/TempDir.h"

using namespace tavrin;

namespace {

QString fullLog(const std::string& state) {
    const QString folder = QString::fromStdString(state) + "/org.tavrin.Tavrin/logs/full";
    QString text;
    // A folder that does not exist yet lists no files, so the result is empty and polling may
    // begin before the application has created it.
    for (const QString& name : QDir(folder).entryList({"*.log"}, QDir::Files)) {
        QFile file(folder + "/" + name);
        if (file.open(QIODevice::ReadOnly)) text += QString::fromUtf8(file.readAll());
    }
    return text;
}

TEST(Application, StartsWithADroppedFileAndQuitsWhenTold) {
    TempDir dir;
    const std::string dropped = dir.write("dropped.txt", "hello");
    // Written before the start, because the full log that the test reads exists only when
    // debugLogs is true.
    dir.write("config/org.tavrin.Tavrin/Tavrin.conf", "[General]\ndebugLogs=true\n");

    QProcess app;
    auto environment = appEnvironment(dir);
    // No session bus: a Tavrin the user runs would otherwise be handed the file.
    environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QString::fromStdString(dir.file("no-bus")));
    app.setProcessEnvironment(environment);
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.start(TAVRIN_APP_BINARY, {QString::fromStdString(dropped)});
    ASSERT_TRUE(app.waitForStarted(10000));

    const bool started = processEventsUntil([&] { return fullLog(dir.file("state")).contains("Application startup complete"); }, 30000);
    const QString log = fullLog(dir.file("state"));
    EXPECT_TRUE(started) << log.toStdString();
    EXPECT_TRUE(log.contains("drop launch detected. action=info paths=[" + QString::fromStdString(dropped) + "]"))
        << log.toStdString();

    // On Unix this sends SIGTERM. Dying from the signal would be reported as a crash, so a normal
    // exit with code 0 shows that the application handled it.
    app.terminate();
    ASSERT_TRUE(app.waitForFinished(10000));
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0);
}

}  // namespace
