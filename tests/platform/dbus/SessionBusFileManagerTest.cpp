/*
 * Asks the owner of the file manager name to quit and checks how that ends, with no owner, with an
 * owner and with a relaunch requested. The owner has to be a separate process because it is ended
 * by a signal, so the test binary starts itself again and runs only the disabled test that holds
 * the name. The tests wait for the name to appear, call quitAndWait, then check the child's exit
 * and the reported failure.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>

#include "platform/ui/FileManagerBus.h"
#include "platform/ui/SessionBusFileManager.h"
#include "support/EventLoop.h"

using namespace tavrin;

namespace {

constexpr const char* fakeRole = "TAVRIN_FAKE_FILE_MANAGER";

bool nameIsOwned() {
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(FileManagerBus::service);
}

// Not a test: the process that plays the file manager, started by the tests below.
TEST(FakeFileManager, DISABLED_HoldsTheNameUntilEnded) {
    // Without the variable set by the parent, a plain run with disabled tests included would take
    // the name and sit in exec().
    if (qEnvironmentVariableIsEmpty(fakeRole)) GTEST_SKIP();
    ASSERT_TRUE(QDBusConnection::sessionBus().registerService(FileManagerBus::service));
    QCoreApplication::exec();
}

// A file manager of our own user in another process, holding the name on the session bus.
class FakeFileManagerProcess {
public:
    FakeFileManagerProcess() {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(fakeRole, "1");
        process.setProcessEnvironment(environment);
        // The same executable is the child: the filter picks the one test, and the second flag is
        // needed because its name marks it as disabled.
        process.start(QCoreApplication::applicationFilePath(),
                      {"--gtest_filter=FakeFileManager.DISABLED_HoldsTheNameUntilEnded", "--gtest_also_run_disabled_tests"});
    }
    ~FakeFileManagerProcess() {
        // Still running only when a test gave up early; killing it frees the name for the next
        // test.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    QProcess process;
};

struct Outcome {
    bool done = false;
    std::optional<QString> failure;
};

Outcome quitAndWait(bool relaunch) {
    Outcome outcome;
    SessionBusFileManager fileManager;
    fileManager.quit(relaunch, [&](std::optional<QString> failure) {
        outcome.done = true;
        outcome.failure = std::move(failure);
    });
    // The callback writes to locals by reference, so the wait happens before they go out of scope.
    // After 15 seconds without an answer, done stays false and the caller's assertion fails.
    processEventsUntil([&] { return outcome.done; }, 15000);
    return outcome;
}

TEST(SessionBusFileManager, NoOwnerOfTheNameIsAFailure) {
    ASSERT_FALSE(nameIsOwned());
    const Outcome outcome = quitAndWait(true);
    ASSERT_TRUE(outcome.done);
    ASSERT_TRUE(outcome.failure);
    EXPECT_TRUE(outcome.failure->contains("no file manager owns org.freedesktop.FileManager1")) << outcome.failure->toStdString();
}

TEST(SessionBusFileManager, QuitsTheOwnerAndRelaunchesOnlyWhenAsked) {
    for (bool relaunch : {false, true}) {
        SCOPED_TRACE(relaunch);
        FakeFileManagerProcess fake;
        ASSERT_TRUE(processEventsUntil(nameIsOwned, 15000)) << "the stand-in file manager did not start";

        const Outcome outcome = quitAndWait(relaunch);
        ASSERT_TRUE(outcome.done);
        // QProcess notices the child's end through the event loop, so the state is polled while
        // events are processed.
        EXPECT_TRUE(processEventsUntil([&] { return fake.process.state() == QProcess::NotRunning; }));
        // Qt reports CrashExit for a process ended by a signal; an ordinary return from exec()
        // would give NormalExit.
        EXPECT_EQ(fake.process.exitStatus(), QProcess::CrashExit) << "ended by its signal";
        EXPECT_FALSE(nameIsOwned());
        if (relaunch) {
            // This private bus has no service file to start it again from: activation is asked for and fails.
            ASSERT_TRUE(outcome.failure);
            EXPECT_TRUE(outcome.failure->contains("ServiceUnknown")) << outcome.failure->toStdString();
        } else {
            EXPECT_EQ(outcome.failure, std::nullopt);
        }
    }
}

}  // namespace
