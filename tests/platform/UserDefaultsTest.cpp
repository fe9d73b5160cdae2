/*
 * Writes settings through one UserDefaults and reads them back through another on the same path,
 * so the values have to come from the file. The second test makes writes fail, first with an
 * impossible path and then with a read-only file, and checks the reported error, the values left
 * in memory and the next successful write.
 */
#include <gtest/gtest.h>

#include "platform/UserDefaults.h"
#include "support/TempDir.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace tavrin;

TEST(UserDefaults, KeepsTypedValuesAcrossInstances) {
    TempDir dir;
    const QString path = QString::fromStdString(dir.file("Tavrin.conf"));
    {
        UserDefaults defaults(path);
        defaults.setValue("startupAction", "list");
        defaults.setValue("debugLogs", true);
        defaults.setValue("dropkeys", QByteArray("{\"a\":1}"));
        defaults.setValue("find-name-history", QStringList{"b", "a"});
        defaults.synchronize();
    }
    UserDefaults defaults(path);
    EXPECT_EQ(defaults.string("startupAction"), "list");
    EXPECT_EQ(defaults.boolean("debugLogs"), true);
    EXPECT_EQ(defaults.data("dropkeys"), QByteArray("{\"a\":1}"));
    EXPECT_EQ(defaults.stringArray("find-name-history"), (QStringList{"b", "a"}));
    EXPECT_FALSE(defaults.string("dropAction").has_value());
    // The stored text "list" is no boolean, so the typed read gives nothing instead of false.
    EXPECT_FALSE(defaults.boolean("startupAction").has_value());
}

TEST(UserDefaults, AFailedWriteIsReportedAndWhatWasNotWrittenIsDropped) {
    TempDir dir;
    // A settings file whose folder is a file cannot be written, whoever runs the test.
    dir.write("blocked", "a file");
    UserDefaults blocked(QString::fromStdString(dir.file("blocked/Tavrin.conf")));
    blocked.setValue("dropAction", "list");
    // One key is new and one replaces a value set earlier, which covers both ways of undoing: the
    // new key disappears, the replaced one returns from "rename" to "list".
    const std::error_code error = blocked.store({{"startupAction", "find"}, {"dropAction", "rename"}});
    EXPECT_TRUE(error);
    EXPECT_EQ(error.message(), "the settings file could not be written");
    EXPECT_FALSE(blocked.contains("startupAction"));
    EXPECT_EQ(blocked.string("dropAction"), "list") << "a value set before is put back";

    // Once a write succeeds, an earlier failure is not reported again.
    const QString path = QString::fromStdString(dir.file("Tavrin.conf"));
    dir.write("Tavrin.conf", "[General]\nstartupAction=find\n");
    ASSERT_EQ(::chmod(dir.file("Tavrin.conf").c_str(), 0444), 0);
    // Opened while the file is read-only, and kept across the chmod below so that the same
    // instance sees a failure and then a success.
    UserDefaults defaults(path);
    const bool privileged = ::geteuid() == 0;  // root writes a read-only file all the same
    EXPECT_EQ(bool(defaults.store({{"startupAction", "newList"}})), !privileged);
    ASSERT_EQ(::chmod(dir.file("Tavrin.conf").c_str(), 0644), 0);
    EXPECT_FALSE(defaults.store({{"dropAction", "list"}}));
    EXPECT_EQ(UserDefaults(path).string("dropAction"), "list");
    // For an ordinary user the refused "newList" must not slip into the file with the later write
    // of dropAction, so "find" is still there.
    EXPECT_EQ(UserDefaults(path).string("startupAction"), privileged ? "newList" : "find");
}
