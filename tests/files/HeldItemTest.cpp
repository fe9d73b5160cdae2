#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "files/AppleAttributeView.h"
#include "files/BasicAttributeView.h"
#include "files/FileSystem.h"
#include "files/ItemAccess.h"
#include "files/MutableAppleAttributes.h"
#include "files/MutableBasicAttributes.h"
#include "platform/ExtendedAttributes.h"
#include "platform/HeldItem.h"
#include "platform/Trash.h"
#include "support/FileContents.h"
#include "support/PathOf.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using namespace tavrin;

namespace {

constexpr uid_t otherUser = 65534;  // "nobody"

// Another user's folder "shared/d" holding the item shown, "d/report.txt", and the user's own
// "home/report.txt". After the item was read, d is swapped for a link to home (`mv d d.real;
// ln -s home d`): by that other user where the test runs as root, else by the test itself.
struct SwappedFolder {
    TempDir dir;
    ScopedEnv dataHome{"XDG_DATA_HOME", dir.file("data")};
    std::string shared = dir.mkdir("shared");
    std::string shown = dir.write("shared/d/report.txt", "shown");
    std::string home = dir.mkdir("home");
    std::string mine = dir.write("home/report.txt", "mine");
    struct timespec mineTimes[2] = {{1'000'000'000, 111}, {1'100'000'000, 222}};

    SwappedFolder() {
        ::chmod(dir.path().c_str(), 0755);
        ::chmod(shared.c_str(), 01777);
        ::utimensat(AT_FDCWD, mine.c_str(), mineTimes, 0);
        if (::geteuid() == 0) ::chown(dir.file("shared/d").c_str(), otherUser, otherUser);
    }

    // Answers whether the swap was made.
    bool swap() const {
        const auto swapping = [this] {
            return ::rename(dir.file("shared/d").c_str(), dir.file("shared/d.real").c_str()) == 0 &&
                   ::symlink(home.c_str(), dir.file("shared/d").c_str()) == 0;
        };
        if (::geteuid() != 0) return swapping();
        const pid_t child = ::fork();
        if (child == 0) _exit(::setgid(otherUser) == 0 && ::setuid(otherUser) == 0 && swapping() ? 0 : 1);
        int status = 0;
        return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // The user's own file is as it was: contents, dates to the nanosecond, no FinderInfo, its name.
    void expectMineUntouched() const {
        EXPECT_EQ(fileContents(mine), "mine");
        struct stat status {};
        ASSERT_EQ(::stat(mine.c_str(), &status), 0);
        EXPECT_EQ(status.st_mtim.tv_sec, mineTimes[1].tv_sec);
        EXPECT_EQ(status.st_mtim.tv_nsec, mineTimes[1].tv_nsec);
        EXPECT_FALSE(ExtendedAttributes::get(mine, ExtendedAttributes::finderInfo).has_value());
        EXPECT_FALSE(std::filesystem::exists(dir.file("home/renamed.txt")));
        EXPECT_EQ(fileContents(dir.file("shared/d.real/report.txt")), "shown");
    }
};

void expectRefused(const std::function<void()>& act) {
    try {
        act();
        ADD_FAILURE() << "acted on what the path leads to now";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), HeldItem::movedOrReplaced());
    }
}

}  // namespace

// No race is needed: the swap waits until the user acts. Every write, rename, copy and Trash of
// the item read is refused, and the user's own file under the same name is left alone.
TEST(HeldItem, AFolderSwappedForALinkAfterReadingStopsEveryActionOnTheItem) {
    SwappedFolder folders;
    SKIP_WITHOUT_USER_XATTRS(folders.dir);
    const Path shown = pathOf(folders.shown).held();
    ASSERT_TRUE(shown.identity());
    const auto fileSystem = shown.fileSystem();
    const MutableBasicAttributes basic(*fileSystem->basicAttributes(shown));
    const MutableAppleAttributes finder(*fileSystem->finderAttributes(shown));
    ASSERT_TRUE(folders.swap());

    const std::vector<std::pair<const char*, std::function<void()>>> actions = {
        {"dates", [&] {
             MutableBasicAttributes dates = basic;
             dates.setLastModifiedDate(QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC));
             fileSystem->updateBasicAttributes(shown, dates);
         }},
        {"FinderInfo", [&] {
             MutableAppleAttributes codes = finder;
             codes.setTypeCode(QStringLiteral("TEXT"));
             fileSystem->updateFinderAttributes(shown, codes);
         }},
        {"rename", [&] {
             const Path renamed = pathOf(folders.dir.file("shared/d/renamed.txt"));
             if (const auto error = fileSystem->move(shown, renamed).error) throw std::system_error(error);
         }},
        {"copy", [&] {
             if (const auto error = fileSystem->copy(shown, pathOf(folders.dir.file("copy.txt"))))
                 throw std::system_error(*error);
         }},
        {"Trash", [&] { Trash::moveToTrash(ItemAccess(shown).path()); }},
    };
    for (const auto& [what, act] : actions) {
        SCOPED_TRACE(what);
        expectRefused(act);
        folders.expectMineUntouched();
    }
    EXPECT_FALSE(std::filesystem::exists(folders.dir.file("copy.txt")));
    EXPECT_EQ(HeldItem::refusal(shown.name()), "\u201Creport.txt\u201D has been moved or replaced since it was shown");
}

// While the path still leads to the item read, the actions go through the folder it was found in;
// a rename in that folder lands there, and the renamed item is the one held.
TEST(HeldItem, WhileThePathLeadsToTheItemReadItIsActedOn) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    const std::string file = dir.write("d/report.txt", "shown");
    const Path shown = pathOf(file).held();
    MutableAppleAttributes codes(*shown.fileSystem()->finderAttributes(shown));
    codes.setTypeCode(QStringLiteral("TEXT"));
    shown.fileSystem()->updateFinderAttributes(shown, codes);
    EXPECT_EQ(shown.fileSystem()->finderAttributes(pathOf(file))->typeCode(), QStringLiteral("TEXT"));

    const Path renamed = pathOf(dir.file("d/renamed.txt"));
    ASSERT_TRUE(shown.fileSystem()->move(shown, renamed).succeeded());
    EXPECT_EQ(fileContents(dir.file("d/renamed.txt")), "shown");
    EXPECT_EQ(*renamed.held().identity(), *shown.identity());

    // The item read, gone from its place, is refused there rather than taken for whatever comes.
    dir.write("d/report.txt", "another");
    expectRefused([&] { ItemAccess access(shown); });
}
