/*
 * Checks how allUsers and allGroups read account files in the passwd and group formats, using
 * files written for the test in place of the system's own. Both return an optional list, so an
 * empty file and an unreadable one give different answers, and LogCapture shows what was logged on
 * the way.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "platform/LocalAccounts.h"

using namespace tavrin;

namespace {

// Long enough to make the reader grow its buffer for one entry.
const std::string longMembers = [] {
    std::string members;
    // 2000 names with their commas come to 20889 bytes on a single line.
    for (int i = 0; i < 2000; ++i) members += (i ? "," : "") + std::string("member") + std::to_string(i);
    return members;
}();

}  // namespace

TEST(LocalAccounts, ListsNamesInFileOrderWithoutThoseStartingWithUnderscore) {
    TempDir dir;
    // An underscore hides a name only at its start: _www goes, w_x stays.
    const auto passwd = dir.write("passwd",
                                  "root:x:0:0:root:/root:/bin/sh\n"
                                  "_www:x:70:70::/var/empty:/usr/sbin/nologin\n"
                                  "w_x:x:1000:1000:W X:/home/w_x:/bin/bash\n"
                                  "ünï:x:1001:1001::/home/u:/bin/sh\n");
    const auto group = dir.write("group",
                                 "root:x:0:\n"
                                 "_lpadmin:x:98:\n"
                                 "staff:x:50:" +
                                     QByteArray::fromStdString(longMembers) + "\n"
                                                                              "w_x:x:1000:\n");
    LogCapture log;
    EXPECT_EQ(allUsers(passwd), (QStringList{"root", "w_x", "ünï"}));
    EXPECT_EQ(allGroups(group), (QStringList{"root", "staff", "w_x"}));
    EXPECT_TRUE(log.contains("filtering username. name=[_www]"));
    // The line is logged for names that are kept too: staff is in the list above.
    EXPECT_TRUE(log.contains("filtering group name. name=[staff]"));
    EXPECT_EQ(allUsers(dir.write("empty")), QStringList{});
}

TEST(LocalAccounts, AnUnreadableFileGivesNoneAndTheErrorLine) {
    TempDir dir;
    // The two fail at different points: the missing file cannot be opened, while a folder can be
    // opened for reading and fails only when it is read.
    for (const std::string& path : {dir.file("missing"), dir.mkdir("folder")}) {
        LogCapture log;
        EXPECT_EQ(allUsers(path), std::nullopt) << path;
        EXPECT_EQ(allGroups(path), std::nullopt) << path;
        EXPECT_TRUE(log.contains("failed to read OpenDirectory for users. error=[" + path)) << path;
        EXPECT_TRUE(log.contains("failed to read OpenDirectory for groups. error=[" + path)) << path;
    }
}
