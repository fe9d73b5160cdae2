/*
 * Sets up file logging in temporary folders, logs through the usual macros and reads the files
 * back. Log destinations belong to the whole process, so the fixture removes them after a test,
 * and the files are read only after `Log::flush`. Messages about the setup itself go to a system
 * log writer, which `SystemLogLines` replaces with a list in memory. `run` takes effect once for a
 * `LoggingSetup` and reports whether this call was the one.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/LoggingSetup.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using namespace tavrin;

namespace {

// Collects system log lines in memory. The lock is there because `run` is also called from two
// threads at once.
struct SystemLogLines {
    std::mutex mutex;
    std::vector<std::string> lines;

    LoggingSetup::SystemLogWriter writer() {
        // The writer keeps a pointer to this object, which must therefore outlive the
        // `LoggingSetup` that uses it.
        return [this](SystemLog::Priority, const std::string& line) {
            std::lock_guard lock(mutex);
            lines.push_back(line);
        };
    }
};

// Everything written to the one log file of a folder, or none when the folder holds no file.
std::optional<QString> contentsOfFolder(const std::string& folder) {
    const QStringList files = QDir(QString::fromStdString(folder)).entryList({"Tavrin_*.log"}, QDir::Files);
    // More than one file also gives none, so a second log file makes the test fail instead of
    // being overlooked.
    if (files.size() != 1) return std::nullopt;
    QFile file(QString::fromStdString(folder) + "/" + files.first());
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

class LoggingSetupTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the destinations are gone before the temporary
    // folder is. Left in place, they would also receive the lines of later tests.
    void TearDown() override { Log::removeAllDestinations(); }

    TempDir dir;
    // Initialised from `dir`, which must stay declared before it.
    std::string logs = dir.file("logs");
    SystemLogLines systemLog;
};

TEST_F(LoggingSetupTest, ErrorFolderAlwaysAndFullFolderOnlyWithDebugLogs) {
    for (bool debugLogs : {false, true}) {
        SCOPED_TRACE(debugLogs);
        const std::string folder = dir.mkdir(debugLogs ? "on" : "off");
        LoggingSetup setup(folder, systemLog.writer());
        ASSERT_TRUE(setup.run(debugLogs));
        LOG_DEBUG("a detail");
        LOG_ERROR("a failure");
        Log::flush();
        // Without this the second round would also write into the folder of the first.
        Log::removeAllDestinations();

        const auto errors = contentsOfFolder(folder + "/error");
        ASSERT_TRUE(errors);
        EXPECT_FALSE(errors->contains("a detail"));
        EXPECT_TRUE(errors->contains("[ERROR] TestBody() LoggingSetupTest.cpp:"));
        EXPECT_TRUE(errors->contains(" - a failure\n"));
        EXPECT_EQ(QDir(QString::fromStdString(folder + "/full")).exists(), debugLogs);
        if (debugLogs) {
            const auto full = contentsOfFolder(folder + "/full");
            ASSERT_TRUE(full);
            EXPECT_TRUE(full->contains("[DEBUG] TestBody() LoggingSetupTest.cpp:"));
            EXPECT_TRUE(full->contains("a failure"));
            // The list is shared by both rounds, so a single line also shows that the round
            // without debug logs wrote nothing to the system log.
            EXPECT_EQ(systemLog.lines, std::vector<std::string>{"Debug logs are enabled. Setting up log directory..."});
        }
    }
}

TEST_F(LoggingSetupTest, AFileInTheWayIsReportedAndLoggingStartsWithWhatWasMade) {
    // A plain file where the `error` folder should go makes creating that folder fail, while
    // `full` can still be made.
    dir.write("logs/error", "not a folder");
    LoggingSetup setup(logs, systemLog.writer());
    EXPECT_TRUE(setup.run(true));
    LOG_ERROR("still logged");
    Log::flush();

    ASSERT_EQ(systemLog.lines.size(), 2u);
    EXPECT_EQ(systemLog.lines[1].rfind("[ERROR] unable to create log directories. ", 0), 0u) << systemLog.lines[1];
    const auto full = contentsOfFolder(logs + "/full");
    ASSERT_TRUE(full);
    EXPECT_TRUE(full->contains("still logged"));
}

TEST_F(LoggingSetupTest, EveryEventIsOneLineOfTheFile) {
    LoggingSetup setup(logs, systemLog.writer());
    ASSERT_TRUE(setup.run(false));
    // Written raw, this message would take two lines, the second looking like a genuine entry.
    LOG_ERROR("failed to move item to the trash. path=/tmp/a\n2026-01-01 00:00:00.000 [ERROR] f() A.cpp:1 - forged");
    LOG_ERROR("second");
    Log::flush();

    const auto errors = contentsOfFolder(logs + "/error");
    ASSERT_TRUE(errors);
    const QStringList lines = errors->split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << errors->toStdString();
    EXPECT_TRUE(lines[0].endsWith("path=/tmp/a\\n2026-01-01 00:00:00.000 [ERROR] f() A.cpp:1 - forged")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(" - second"));
}

TEST_F(LoggingSetupTest, AFolderNameFromTheEnvironmentCannotBreakTheSystemLogLine) {
    const std::string folder = dir.file("state\n[ERROR] forged");
    dir.write("state\n[ERROR] forged/error", "not a folder");
    LoggingSetup setup(folder, systemLog.writer());
    // True although the error folder could not be made: the result says that the setup ran, not
    // that all of it worked. Debug logs are off, so the failure is the only line expected.
    EXPECT_TRUE(setup.run(false));
    ASSERT_EQ(systemLog.lines.size(), 1u);
    EXPECT_EQ(systemLog.lines[0].find('\n'), std::string::npos) << systemLog.lines[0];
    EXPECT_NE(systemLog.lines[0].find("state\\n[ERROR] forged"), std::string::npos) << systemLog.lines[0];
}

TEST_F(LoggingSetupTest, RunsOnceWhenTwoThreadsAskTogether) {
    LoggingSetup setup(logs, systemLog.writer());
    std::atomic<int> didSetUp = 0;
    std::vector<std::thread> threads;
    // Without a guard both threads could set up, and later messages would land in the file twice.
    for (int i = 0; i < 2; ++i) threads.emplace_back([&] { didSetUp += setup.run(true) ? 1 : 0; });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(didSetUp, 1);
    // A later call is turned down too, not just one that overlaps the first.
    EXPECT_FALSE(setup.run(true));
    EXPECT_EQ(systemLog.lines.size(), 1u);

    LOG_ERROR("once");
    Log::flush();
    EXPECT_EQ(contentsOfFolder(logs + "/error")->count("once"), 1);
}

// A plain TEST needs its own suite name, since googletest does not allow TEST and TEST_F to share
// one.
TEST(LoggingSetupFolder, FollowsXdgStateHome) {
    {
        const ScopedEnv stateHome("XDG_STATE_HOME", "/tmp/state-here");
        EXPECT_EQ(LoggingSetup::defaultFolder(), std::filesystem::path("/tmp/state-here/org.tavrin.Tavrin/logs"));
    }
    // The XDG rules demand absolute paths, so a relative value counts as unset and the default
    // below HOME applies.
    const ScopedEnv stateHome("XDG_STATE_HOME", "relative/is/ignored");
    EXPECT_EQ(LoggingSetup::defaultFolder(),
              std::filesystem::path(qgetenv("HOME").toStdString()) / ".local/state/org.tavrin.Tavrin/logs");
}

}  // namespace
