#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "files/FileSystem.h"
#include "support/PathOf.h"
#include "support/WithoutFileAccessOverride.h"

#include <gtest/gtest.h>

#include <QFile>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace tavrin;

namespace {

QByteArray contents(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

struct stat statusOf(const std::string& path) {
    struct stat status {};
    lstat(path.c_str(), &status);
    return status;
}

dev_t deviceOf(const std::string& path) { return statusOf(path).st_dev; }

// Holds every open (or, with FAN_ACCESS_PERM, every read) of the marked files until it is
// answered, so that a test can change things at a chosen point of a copy. Needs CAP_SYS_ADMIN.
class OpenGate {
public:
    explicit OpenGate(uint64_t events = FAN_OPEN_PERM)
        : fd_(fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY)), events_(events) {}
    ~OpenGate() {
        if (fd_ >= 0) close(fd_);
    }
    bool usable() const { return fd_ >= 0; }
    bool mark(const std::string& path) {
        return fanotify_mark(fd_, FAN_MARK_ADD, events_, AT_FDCWD, path.c_str()) == 0;
    }
    void unmarkAll() { fanotify_mark(fd_, FAN_MARK_FLUSH, 0, 0, nullptr); }

    // The path of the next held open, with the file descriptor to answer; empty when none comes
    // within a generous bound (the copy never opened the file).
    std::pair<std::string, int> next() {
        pollfd waiting{fd_, POLLIN, 0};
        fanotify_event_metadata event{};
        if (poll(&waiting, 1, 20000) != 1 || read(fd_, &event, sizeof event) != ssize_t(sizeof event)) return {{}, -1};
        char target[4096] = {};
        readlink(("/proc/self/fd/" + std::to_string(event.fd)).c_str(), target, sizeof target - 1);
        return {target, event.fd};
    }
    void allow(int eventFd) {
        const fanotify_response response{eventFd, FAN_ALLOW};
        write(fd_, &response, sizeof response);
        close(eventFd);
    }

private:
    int fd_;
    uint64_t events_;
};

class CopyMoveTest : public ::testing::Test {
protected:
    FileSystem& fs = *FileSystems::defaultFileSystem();
    TempDir dir;
};

TEST_F(CopyMoveTest, NeitherReplacesAnExistingItem) {
    dir.write("source", "new");
    dir.write("target", "old");
    dir.write("sourceFolder/inside", "new");
    dir.write("targetFolder/keep", "kept");
    // A second name of the same file is still an item of its own there.
    link(dir.file("source").c_str(), dir.file("sameFile").c_str());
    const std::pair<const char*, const char*> cases[] = {{"source", "target"},
                                                         {"sourceFolder", "targetFolder"},
                                                         {"source", "targetFolder"},
                                                         {"sourceFolder", "target"},
                                                         {"source", "sameFile"}};
    for (const auto& [from, to] : cases) {
        SCOPED_TRACE(std::string(from) + " -> " + to);
        const auto copyError = fs.copy(pathOf(dir.file(from)), pathOf(dir.file(to)));
        ASSERT_TRUE(copyError.has_value());
        EXPECT_EQ(*copyError, std::errc::file_exists);
        const MoveResult moved = fs.move(pathOf(dir.file(from)), pathOf(dir.file(to)));
        EXPECT_FALSE(moved.succeeded());
        EXPECT_EQ(moved.error, std::errc::file_exists);
    }
    EXPECT_EQ(contents(dir.file("source")), "new");
    EXPECT_EQ(contents(dir.file("sameFile")), "new");
    EXPECT_EQ(contents(dir.file("target")), "old");
    EXPECT_EQ(contents(dir.file("sourceFolder/inside")), "new");
    EXPECT_EQ(contents(dir.file("targetFolder/keep")), "kept");
}

TEST_F(CopyMoveTest, AFolderIsNotCopiedOrMovedIntoItself) {
    dir.write("folder/inner/file", "x");
    for (const char* target : {"folder/copy", "folder/inner/copy"}) {
        SCOPED_TRACE(target);
        const auto error = fs.copy(pathOf(dir.file("folder")), pathOf(dir.file(target)));
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(*error, std::errc::invalid_argument);
        EXPECT_FALSE(fs.exists(pathOf(dir.file(target))));
        EXPECT_FALSE(fs.move(pathOf(dir.file("folder")), pathOf(dir.file(target))).succeeded());
    }
    EXPECT_EQ(contents(dir.file("folder/inner/file")), "x");
}

TEST_F(CopyMoveTest, CopyKeepsContentsModeTimesAttributesAndLinks) {
    SKIP_WITHOUT_USER_XATTRS(dir);
    dir.write("tree/data", "payload");
    dir.mkdir("tree/sub");
    symlink("../data", dir.file("tree/sub/link").c_str());
    chmod(dir.file("tree/data").c_str(), 0640);
    chmod(dir.file("tree/sub").c_str(), 0750);
    setxattr(dir.file("tree/data").c_str(), "user.com.apple.FinderInfo", "TEXTttxt", 8, 0);
    const timespec times[2] = {{1000000000, 0}, {1200000000, 500}};
    utimensat(AT_FDCWD, dir.file("tree/data").c_str(), times, 0);
    utimensat(AT_FDCWD, dir.file("tree/sub").c_str(), times, 0);

    ASSERT_FALSE(fs.copy(pathOf(dir.file("tree")), pathOf(dir.file("copy"))).has_value());

    EXPECT_EQ(contents(dir.file("copy/data")), "payload");
    EXPECT_EQ(statusOf(dir.file("copy/data")).st_mode & 07777, 0640u);
    EXPECT_EQ(statusOf(dir.file("copy/sub")).st_mode & 07777, 0750u);
    EXPECT_EQ(statusOf(dir.file("copy/data")).st_mtim.tv_sec, 1200000000);
    EXPECT_EQ(statusOf(dir.file("copy/data")).st_mtim.tv_nsec, 500);
    EXPECT_EQ(statusOf(dir.file("copy/sub")).st_mtim.tv_sec, 1200000000);
    char value[16] = {};
    EXPECT_EQ(getxattr(dir.file("copy/data").c_str(), "user.com.apple.FinderInfo", value, sizeof value), 8);
    EXPECT_STREQ(value, "TEXTttxt");
    EXPECT_TRUE(S_ISLNK(statusOf(dir.file("copy/sub/link")).st_mode));
    char target[32] = {};
    readlink(dir.file("copy/sub/link").c_str(), target, sizeof target - 1);
    EXPECT_STREQ(target, "../data");
    EXPECT_EQ(contents(dir.file("tree/data")), "payload");
}

TEST_F(CopyMoveTest, MoveAcrossDevicesRemovesTheSourceOnlyOnceTheCopyIsWhole) {
    TempDir other("/dev/shm");
    if (deviceOf(other.path()) == deviceOf(dir.path())) GTEST_SKIP() << "no second file system at hand";
    SKIP_WITHOUT_USER_XATTRS(dir);
    SKIP_WITHOUT_USER_XATTRS(other);
    dir.write("tree/a", "A");
    dir.write("tree/sub/b", "B");
    // Removing one name of a file changes what the other name reports: both must still go.
    link(dir.file("tree/sub/b").c_str(), dir.file("tree/b-again").c_str());
    setxattr(dir.file("tree/a").c_str(), "user.note", "n", 1, 0);

    ASSERT_TRUE(fs.move(pathOf(dir.file("tree")), pathOf(other.file("moved"))).succeeded());
    EXPECT_FALSE(fs.exists(pathOf(dir.file("tree"))));
    EXPECT_EQ(contents(other.file("moved/a")), "A");
    EXPECT_EQ(contents(other.file("moved/sub/b")), "B");
    EXPECT_EQ(contents(other.file("moved/b-again")), "B");
    EXPECT_EQ(getxattr(other.file("moved/a").c_str(), "user.note", nullptr, 0), 1);
}

TEST_F(CopyMoveTest, MoveAcrossDevicesKeepsWhatChangedWhileItCopied) {
    TempDir other("/dev/shm");
    if (deviceOf(other.path()) == deviceOf(dir.path())) GTEST_SKIP() << "no second file system at hand";
    OpenGate gate;
    const std::string first = dir.write("tree/first", "1");
    const std::string second = dir.write("tree/second", "2");
    if (!gate.usable() || !gate.mark(first) || !gate.mark(second)) GTEST_SKIP() << "cannot hold opens here";

    MoveResult moved;
    std::thread mover([&] { moved = fs.move(pathOf(dir.file("tree")), pathOf(other.file("moved"))); });
    // Let the first file be copied; while the second is being opened, change the first and add a
    // file the copy's listing has not seen.
    const auto [copiedPath, copiedFd] = gate.next();
    gate.allow(copiedFd);
    const auto [heldPath, heldFd] = gate.next();
    gate.unmarkAll();
    const bool firstCopiedFirst = !copiedPath.ends_with("/second");
    const std::string changed = firstCopiedFirst ? first : second;
    const std::string held = firstCopiedFirst ? second : first;
    QFile appending(QString::fromStdString(changed));
    EXPECT_TRUE(appending.open(QIODevice::Append));  // no ASSERT before the mover is joined
    appending.write("+");
    appending.close();
    dir.write("tree/late", "new");
    if (heldFd >= 0) gate.allow(heldFd);
    mover.join();
    ASSERT_FALSE(heldPath.empty());

    EXPECT_FALSE(moved.succeeded());
    EXPECT_EQ(contents(changed), firstCopiedFirst ? "1+" : "2+");
    EXPECT_EQ(contents(dir.file("tree/late")), "new");
    EXPECT_FALSE(fs.exists(pathOf(held)));  // copied whole and unchanged, so removed
    EXPECT_EQ(contents(other.file("moved/first")), "1");
    EXPECT_EQ(contents(other.file("moved/second")), "2");
}

TEST_F(CopyMoveTest, AnAttributeTheDestinationRefuses) {
    // tmpfs holds large attribute values that ext4 (about one block per value) refuses.
    TempDir large("/dev/shm");
    if (deviceOf(large.path()) == deviceOf(dir.path())) GTEST_SKIP() << "no second file system at hand";
    SKIP_WITHOUT_USER_XATTRS(dir);
    SKIP_WITHOUT_USER_XATTRS(large);
    const std::string source = large.write("forked", "data");
    const QByteArray fork(32 * 1024, 'r');
    ASSERT_EQ(setxattr(source.c_str(), "user.com.apple.ResourceFork", fork.constData(), size_t(fork.size()), 0), 0);
    if (setxattr(dir.write("probe").c_str(), "user.big", fork.constData(), size_t(fork.size()), 0) == 0)
        GTEST_SKIP() << "this destination holds large attributes";

    LogCapture log;
    const MoveResult moved = fs.move(pathOf(source), pathOf(dir.file("moved")));
    EXPECT_FALSE(moved.succeeded());
    EXPECT_EQ(contents(source), "data");
    EXPECT_EQ(getxattr(source.c_str(), "user.com.apple.ResourceFork", nullptr, 0), fork.size());
    EXPECT_FALSE(fs.exists(pathOf(dir.file("moved"))));

    EXPECT_FALSE(fs.copy(pathOf(source), pathOf(dir.file("copied"))).has_value());
    EXPECT_EQ(contents(dir.file("copied")), "data");
    EXPECT_TRUE(log.contains("copied without some attributes. path=" + dir.file("copied") +
                             " attributes=user.com.apple.ResourceFork"));
}

TEST_F(CopyMoveTest, MoveRenamesWithinAFolder) {
    dir.write("old", "x");
    ASSERT_TRUE(fs.move(pathOf(dir.file("old")), pathOf(dir.file("new"))).succeeded());
    EXPECT_EQ(contents(dir.file("new")), "x");
    EXPECT_FALSE(fs.exists(pathOf(dir.file("old"))));
    const MoveResult missing = fs.move(pathOf(dir.file("old")), pathOf(dir.file("other")));
    EXPECT_EQ(missing.error, std::errc::no_such_file_or_directory);
}

// Acting in a folder takes the right to write and search it, not to list it.
TEST_F(CopyMoveTest, MovesAndCopiesOutOfAFolderThatCannotBeListed) {
    dir.write("box/moved", "m");
    dir.write("box/copied", "c");
    chmod(dir.file("box").c_str(), 0300);
    WithoutFileAccessOverride asTheUser;
    EXPECT_TRUE(fs.move(pathOf(dir.file("box/moved")), pathOf(dir.file("out-moved"))).succeeded());
    EXPECT_FALSE(fs.copy(pathOf(dir.file("box/copied")), pathOf(dir.file("out-copied"))).has_value());
    chmod(dir.file("box").c_str(), 0700);
    EXPECT_EQ(contents(dir.file("out-moved")), "m");
    EXPECT_EQ(contents(dir.file("out-copied")), "c");
    EXPECT_FALSE(std::filesystem::exists(dir.file("box/moved")));
}

// Another user who can write where the copy goes swaps what the copy has just made for a link to
// one of the victim's own items, while the copy is under way: the copy goes on in what it made,
// and the victim's item keeps its mode and gains nothing.
TEST_F(CopyMoveTest, ACopyActsOnlyOnWhatItMadeWhenThatIsSwappedForALink) {
    struct Case {
        const char* name;
        bool folder;
        uint64_t heldAt;  // a folder's copy is held at a file's open, a file's at its first read
    };
    for (const Case& c : {Case{"folder", true, FAN_OPEN_PERM}, Case{"file", false, FAN_ACCESS_PERM}}) {
        SCOPED_TRACE(c.name);
        TempDir victimHome;
        TempDir shared;
        const std::string victim = c.folder ? victimHome.mkdir("private") : victimHome.write(".bashrc", "mine");
        chmod(victim.c_str(), c.folder ? 0700 : 0600);
        const std::string source = dir.file(c.name);
        const std::string held =
            c.folder ? dir.write(std::string(c.name) + "/inside", "copied") : dir.write(c.name, "copied");
        chmod(source.c_str(), c.folder ? 0777 : 0666);
        OpenGate gate(c.heldAt);
        if (!gate.usable() || !gate.mark(held)) GTEST_SKIP() << "cannot hold opens here";

        const std::string to = shared.file("copy");
        std::optional<std::error_code> copied;
        std::thread copier([&] { copied = fs.copy(pathOf(source), pathOf(to)); });
        const auto [heldPath, heldFd] = gate.next();
        gate.unmarkAll();
        const bool swapped =
            rename(to.c_str(), (to + ".made").c_str()) == 0 && symlink(victim.c_str(), to.c_str()) == 0;
        if (heldFd >= 0) gate.allow(heldFd);
        copier.join();
        ASSERT_FALSE(heldPath.empty());
        ASSERT_TRUE(swapped);

        EXPECT_EQ(statusOf(victim).st_mode & 07777, c.folder ? 0700u : 0600u);
        if (c.folder) {
            EXPECT_FALSE(std::filesystem::exists(victim + "/inside"));
        } else {
            EXPECT_EQ(contents(victim), "mine");
        }
        EXPECT_FALSE(copied.has_value()) << copied->message();
        EXPECT_EQ(contents(to + ".made" + (c.folder ? "/inside" : "")), "copied");
        EXPECT_EQ(statusOf(to + ".made").st_mode & 07777, c.folder ? 0777u : 0666u);
    }
}

// A folder of the source swapped for a link to the victim's private folder while a move across
// devices copies it: nothing is read or removed through the link.
TEST_F(CopyMoveTest, AMoveAcrossDevicesNeverReadsOrRemovesThroughALinkSwappedIn) {
    TempDir other("/dev/shm");
    if (deviceOf(other.path()) == deviceOf(dir.path())) GTEST_SKIP() << "no second file system at hand";
    TempDir victimHome;
    const std::string victim = victimHome.mkdir("private");
    chmod(victim.c_str(), 0700);
    victimHome.write("private/a", "victim's a");
    victimHome.write("private/secret", "victim's secret");
    OpenGate gate;
    const std::string a = dir.write("tree/sub/a", "mine a");
    const std::string secret = dir.write("tree/sub/secret", "mine secret");
    if (!gate.usable() || !gate.mark(a) || !gate.mark(secret)) GTEST_SKIP() << "cannot hold opens here";

    MoveResult moved;
    std::thread mover([&] { moved = fs.move(pathOf(dir.file("tree")), pathOf(other.file("moved"))); });
    // Whichever file of "sub" is opened first, the other is still to come when "sub" turns into
    // a link to a folder that holds the same names.
    const auto [heldPath, heldFd] = gate.next();
    gate.unmarkAll();
    const bool swapped = rename(dir.file("tree/sub").c_str(), dir.file("tree/sub.real").c_str()) == 0 &&
                         symlink(victim.c_str(), dir.file("tree/sub").c_str()) == 0;
    if (heldFd >= 0) gate.allow(heldFd);
    mover.join();
    ASSERT_FALSE(heldPath.empty());
    ASSERT_TRUE(swapped);

    EXPECT_EQ(contents(victimHome.file("private/a")), "victim's a");
    EXPECT_EQ(contents(victimHome.file("private/secret")), "victim's secret");
    EXPECT_FALSE(moved.succeeded());
    EXPECT_EQ(contents(other.file("moved/sub/a")), "mine a");
    EXPECT_EQ(contents(other.file("moved/sub/secret")), "mine secret");
    EXPECT_EQ(contents(dir.file("tree/sub.real/a")), "mine a");
    EXPECT_EQ(contents(dir.file("tree/sub.real/secret")), "mine secret");
}

// A name that keeps turning from a regular file into a FIFO and back: a copy that opened the FIFO
// to read it would wait for a writer for good and hold its worker. Every copy ends, whatever it
// found.
TEST_F(CopyMoveTest, ACopyNeverWaitsOnAFifoSwappedInForAFile) {
    dir.write("tree/file", "data");
    ASSERT_EQ(mkfifo(dir.file("tree/fifo").c_str(), 0600), 0);
    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        while (!stop)
            renameat2(AT_FDCWD, dir.file("tree/file").c_str(), AT_FDCWD, dir.file("tree/fifo").c_str(),
                      RENAME_EXCHANGE);
    });
    std::atomic<bool> finished{false};
    std::atomic<int> copies{0};
    std::thread copier([&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        for (; std::chrono::steady_clock::now() < until; ++copies) {
            const std::string to = dir.file("copy" + std::to_string(copies.load()));
            fs.copy(pathOf(dir.file("tree")), pathOf(to));
            std::error_code ignored;
            std::filesystem::remove_all(to, ignored);
        }
        finished = true;
    });
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!finished && std::chrono::steady_clock::now() < bound)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const bool hung = !finished;
    stop = true;
    swapper.join();
    // Release a copy that waits: a writer lets its open return.
    while (!finished) {
        for (const char* name : {"tree/file", "tree/fifo"}) close(open(dir.file(name).c_str(), O_WRONLY | O_NONBLOCK));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    copier.join();
    EXPECT_FALSE(hung) << "a copy waited on a FIFO after " << copies << " copies";
}

}  // namespace
