/*
 * Moves real files to the Trash and checks where they land, what the matching .trashinfo file says
 * and what remains after a failure. The HomeTrash tests point XDG_DATA_HOME into a temporary
 * folder, so the user's own Trash is left alone. The TrashDirectory tests check how a trash folder
 * is chosen, created and found, for the home and for a volume's top directory. The last test
 * crosses to a second file system at /dev/shm, where the trash is shared with the machine and the
 * test removes its own files.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/Trash.h"
#include "platform/TrashDirectory.h"
#include "support/FileContents.h"
#include "support/PrivateMounts.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "support/WithoutFileAccessOverride.h"

using namespace tavrin;

namespace fs = std::filesystem;

namespace {

// Sorted because a directory is read in no fixed order. A folder that is missing or unreadable
// gives an empty list, so "no info left" also holds when the info folder was never made.
std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string repeated(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

// The -1 returned on failure keeps an unreadable path from being taken for one on a real device.
dev_t deviceOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_dev : dev_t(-1);
}

// Members are initialised in the order written, so dir has to stay first: the other two take their
// paths from it.
struct HomeTrash : ::testing::Test {
    TempDir dir;
    // A data home that does not exist yet: the trash makes it.
    ScopedEnv dataHome{"XDG_DATA_HOME", dir.file("data/share")};
    std::string trash = dir.file("data/share/Trash");
};

}  // namespace

TEST_F(HomeTrash, MovesTheItemAndDescribesWhereItCameFrom) {
    const std::string item = dir.write("docs/a \"b\" #1 50%.txt", "hello");
    const Trash::Trashed trashed = Trash::moveToTrash(item);

    EXPECT_FALSE(fs::exists(item));
    EXPECT_EQ(trashed.originalPath, item);
    EXPECT_EQ(trashed.trashedPath, trash + "/files/a \"b\" #1 50%.txt");
    EXPECT_EQ(fileContents(trashed.trashedPath), "hello");
    EXPECT_EQ(trashed.infoPath, trash + "/info/a \"b\" #1 50%.txt.trashinfo");
    const QByteArray info = fileContents(trashed.infoPath);
    // The slash is excluded from encoding because Path must keep its separators. In the name
    // itself, a space becomes %20, a quote %22, "#" %23 and "%" %25.
    const QByteArray encodedFolder = QUrl::toPercentEncoding(QByteArray::fromStdString(dir.file("docs")), "/");
    EXPECT_TRUE(info.startsWith("[Trash Info]\nPath=" + encodedFolder + "/a%20%22b%22%20%231%2050%25.txt\n")) << info.constData();
    EXPECT_TRUE(QRegularExpression("\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n$")
                    .match(QString::fromUtf8(info))
                    .hasMatch())
        << info.constData();
    struct stat st {};
    ASSERT_EQ(::stat(trash.c_str(), &st), 0);
    // A trash that is made on demand must be open to its owner only.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(HomeTrash, NeverReplacesWhatIsAlreadyInTheTrash) {
    // An item of the same name is trashed, and an orphan without info sits under the next name.
    Trash::moveToTrash(dir.write("one/x", "first"));
    fs::create_directories(trash + "/files");
    std::ofstream(trash + "/files/x.2") << "orphan";

    const Trash::Trashed second = Trash::moveToTrash(dir.write("two/x", "second"));
    // A name counts as taken if either folder holds it. "x" is used by the first item and "x.2" by
    // the orphan, which has no info file, so the second item becomes "x.3".
    EXPECT_EQ(second.trashedPath, trash + "/files/x.3");
    EXPECT_EQ(fileContents(trash + "/files/x"), "first");
    EXPECT_EQ(fileContents(trash + "/files/x.2"), "orphan");
    EXPECT_EQ(fileContents(second.trashedPath), "second");
    // No "x.2.trashinfo" may appear, since it would describe the orphan as an item trashed from
    // "two/x". The list is in byte order, which puts "x.3" before "x.t".
    EXPECT_EQ(entries(trash + "/info"), (std::vector<std::string>{"x.3.trashinfo", "x.trashinfo"}));
}

TEST_F(HomeTrash, TrashesFoldersWholeAndLinksThemselves) {
    const std::string folder = dir.mkdir("tree");
    dir.write("tree/sub/file", "inside");
    const std::string target = dir.write("target", "kept");
    const std::string link = dir.file("link");
    fs::create_symlink(target, link);

    EXPECT_EQ(fileContents(Trash::moveToTrash(folder).trashedPath + "/sub/file"), "inside");
    // With a trailing slash the kernel would follow the link to its target. The Trash has to take
    // the link itself and leave the target in place.
    const Trash::Trashed trashedLink = Trash::moveToTrash(link + "/");
    EXPECT_TRUE(fs::is_symlink(trashedLink.trashedPath));
    EXPECT_EQ(fileContents(target), "kept");
}

TEST_F(HomeTrash, AFailureLeavesTheItemAndNoInfoBehind) {
    // A missing item, a missing parent folder and the root folder must each end in an exception.
    for (const std::string& path : {dir.file("missing"), dir.file("missing-folder/x"), std::string("/")}) {
        EXPECT_THROW(Trash::moveToTrash(path), std::system_error) << path;
    }
    EXPECT_TRUE(entries(trash + "/info").empty());

    // A trash whose "files" is a link is not followed; a rename that fails after the info was
    // written takes the info away again.
    struct Case {
        const char* name;
        int error;
        void (*prepare)(const std::string& trash, const std::string& elsewhere);
    };
    const Case cases[] = {
        {"files leads to another file system", ENOTDIR,
         [](const std::string& trash, const std::string& elsewhere) {
             fs::create_directory_symlink(elsewhere, trash + "/files");
         }},
        {"files cannot be written", EACCES,
         [](const std::string& trash, const std::string&) {
             fs::create_directories(trash + "/files");
             ::chmod((trash + "/files").c_str(), 0500);
         }},
    };
    // Root ignores permission bits, so without this the folder with mode 0500 would still be
    // writable and the EACCES case would not fail.
    WithoutFileAccessOverride asTheUser;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir elsewhere("/dev/shm");
        // Each case starts with a fresh trash. remove_all deletes a "files" link left by the
        // previous case without entering its target.
        fs::remove_all(trash);
        fs::create_directories(trash + "/info");
        c.prepare(trash, elsewhere.path());
        const std::string item = dir.write("stays", "here");
        try {
            Trash::moveToTrash(item);
            ADD_FAILURE() << "trashing succeeded";
        } catch (const std::system_error& error) {
            EXPECT_EQ(error.code().value(), c.error) << error.what();
        }
        EXPECT_EQ(fileContents(item), "here");
        EXPECT_TRUE(entries(trash + "/info").empty());
        // An empty target folder shows that nothing was written through the link.
        EXPECT_TRUE(entries(elsewhere.path()).empty());
        ::chmod((trash + "/files").c_str(), 0700);
    }
}

// Bytes that are not UTF-8 are written as they are, percent-encoded, so that a restore finds the
// name; a name too long for the trash is cut between two characters.
TEST_F(HomeTrash, KeepsTheBytesOfEveryNameAndCutsLongOnesBetweenCharacters) {
    const std::string accented = "e\xcc\x81";  // "e" and a combining acute accent: one character
    struct Case {
        const char* description;
        std::string name;
        std::string trashedName;
    };
    // The two long names narrow the cut down to 229 or 230 bytes. 1 + 114 * 2 = 229 bytes fit,
    // while a 115th pair would make 231. In the last case 228 letters are followed by a three-byte
    // character ending at 231; its "e" alone would fit at 229, but the character has to go whole.
    // Both original names, at 241 and 235 bytes, are still short enough to be created.
    const Case cases[] = {
        {"not UTF-8", "caf\xe9 \xff.txt", "caf\xe9 \xff.txt"},
        {"two-byte characters across the cut", "a" + repeated("\xc3\xa9", 120), "a" + repeated("\xc3\xa9", 114)},
        {"a character of several code points across the cut", std::string(228, 'x') + accented + "tail",
         std::string(228, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const std::string item = dir.write("names/" + c.name, "x");
        const Trash::Trashed trashed = Trash::moveToTrash(item);
        EXPECT_EQ(trashed.trashedPath, trash + "/files/" + c.trashedName);
        EXPECT_EQ(trashed.infoPath, trash + "/info/" + c.trashedName + ".trashinfo");
        // Read by bytes: Qt's file names are text, which such a name is not.
        std::ifstream infoFile(trashed.infoPath, std::ios::binary);
        const QByteArray info = QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(infoFile), {}));
        // The info file records the full original name even when the name in the trash was cut, so
        // the expected path is built from item.
        const QByteArray encoded = QByteArray::fromStdString(item).toPercentEncoding("/");
        EXPECT_TRUE(info.startsWith("[Trash Info]\nPath=" + encoded + "\n")) << info.constData();
        // Decoding must give back the exact bytes, including those that are not valid UTF-8.
        EXPECT_EQ(QByteArray::fromPercentEncoding(encoded).toStdString(), item);
    }
}

// A bind mount of a folder of the home file system shares its device; a rename from it into the
// home trash fails with EXDEV, so its items go to the bind mount's own top-directory trash.
TEST_F(HomeTrash, AnItemOnABindMountOfTheHomeFileSystemGoesToThatMountsTrash) {
    PrivateMounts mounts;
    if (!mounts.usable()) GTEST_SKIP() << "no mount namespace of our own here (needs CAP_SYS_ADMIN)";
    dir.mkdir("data/share");
    const std::string bound = dir.mkdir("bound");
    dir.write("shared/notes/list.txt", "items");
    const BindMount bind(dir.file("shared"), bound);
    ASSERT_TRUE(bind.mounted());

    // The item is addressed through the mount, not through "shared". The same file reached by that
    // other path would not cross a mount.
    const Trash::Trashed trashed = Trash::moveToTrash(bound + "/notes/list.txt");
    const std::string volumeTrash = bound + "/.Trash-" + std::to_string(::getuid());
    EXPECT_EQ(trashed.trashedPath, volumeTrash + "/files/list.txt");
    EXPECT_EQ(fileContents(trashed.trashedPath), "items");
    // In a volume's trash the path is relative to the mount's top directory, so it stays right if
    // the volume is mounted elsewhere.
    EXPECT_TRUE(fileContents(trashed.infoPath).startsWith("[Trash Info]\nPath=notes/list.txt\n"));
    EXPECT_FALSE(fs::exists(bound + "/notes/list.txt"));
    EXPECT_FALSE(fs::exists(trash + "/files/list.txt"));
}

TEST(TrashDirectory, HomeFollowsTheDataHomeOrFallsBackToTheHomeFolder) {
    TempDir dir;
    ScopedEnv home("HOME", dir.path());
    // A trailing slash must not be doubled in the result. A relative data home is ignored like an
    // unset one, and both fall back to .local/share under HOME.
    for (const auto& [dataHome, expected] : std::vector<std::pair<std::optional<std::string>, std::string>>{
             {dir.file("xdg/"), dir.file("xdg/Trash")},
             {std::string("relative/path"), dir.file(".local/share/Trash")},
             {std::nullopt, dir.file(".local/share/Trash")}}) {
        ScopedEnv env("XDG_DATA_HOME", dataHome);
        EXPECT_EQ(TrashDirectory::home().root, expected);
        EXPECT_TRUE(TrashDirectory::home().isHomeTrash());
    }
}

// Where a shared ".Trash" is accepted, the user gets a folder named by user id inside it. In the
// other cases the trash is ".Trash-" plus the user id, directly in the top directory.
TEST(TrashDirectory, AVolumeUsesItsSharedTrashOnlyWhenItIsStickyAndReal) {
    const std::string uid = std::to_string(::getuid());
    struct Case {
        const char* name;
        void (*prepare)(const std::string& top);
        std::string expected;  // relative to the top directory
    };
    const std::vector<Case> cases = {
        {"no shared trash", [](const std::string&) {}, ".Trash-" + uid},
        {"sticky shared trash",
         [](const std::string& top) {
             fs::create_directory(top + "/.Trash");
             ::chmod((top + "/.Trash").c_str(), 01777);
         },
         ".Trash/" + uid},
        {"shared trash without sticky bit", [](const std::string& top) { fs::create_directory(top + "/.Trash"); },
         ".Trash-" + uid},
        {"shared trash is a link",
         [](const std::string& top) {
             // The link's target has the sticky bit, so being a link is the one thing that can
             // disqualify this shared trash.
             fs::create_directory(top + "/elsewhere");
             ::chmod((top + "/elsewhere").c_str(), 01777);
             fs::create_directory_symlink(top + "/elsewhere", top + "/.Trash");
         },
         ".Trash-" + uid},
    };
    for (const Case& c : cases) {
        TempDir top;
        c.prepare(top.path());
        // This has to run before the trash is created: with false, forVolume looks for an existing
        // trash and throws when there is none. The same call at the end of the loop then finds the
        // one made in between.
        EXPECT_THROW(TrashDirectory::forVolume(top.path(), false), std::system_error) << c.name;
        const TrashDirectory trash = TrashDirectory::forVolume(top.path() + "/", true);
        EXPECT_EQ(trash.root, top.file(c.expected)) << c.name;
        // The top directory was passed with a trailing slash and must be stored without it.
        EXPECT_EQ(trash.topDirectory, top.path()) << c.name;
        EXPECT_TRUE(fs::is_directory(trash.files()) && fs::is_directory(trash.info())) << c.name;
        EXPECT_EQ(TrashDirectory::forVolume(top.path(), false).root, trash.root) << c.name;
    }
}

TEST(TrashDirectory, ExistingListsOnlyTrashesThatAreThere) {
    TempDir dir;
    ScopedEnv dataHome("XDG_DATA_HOME", dir.file("data"));
    // Gathers the roots anew on each call. The machine may have other trashes as well, so the
    // checks below count one path instead of comparing the whole list.
    auto roots = [] {
        std::vector<std::string> found;
        for (const TrashDirectory& trash : TrashDirectory::existing().trashes) found.push_back(trash.root);
        return found;
    };
    const auto before = roots();
    EXPECT_EQ(std::count(before.begin(), before.end(), dir.file("data/Trash")), 0);
    // Listing must not create the trash it looks for.
    EXPECT_FALSE(fs::exists(dir.file("data")));
    TrashDirectory::home().create();
    const auto after = roots();
    EXPECT_EQ(std::count(after.begin(), after.end(), dir.file("data/Trash")), 1);
}

// An item on another file system goes to that volume's own trash, named relative to its top.
TEST(TrashOnAnotherVolume, UsesTheTopDirectoryTrash) {
    TempDir home;
    ScopedEnv dataHome("XDG_DATA_HOME", home.file("data"));
    // If both folders are on one device, the item would go to the home trash and there would be
    // nothing to test.
    if (!fs::is_directory("/dev/shm") || deviceOf("/dev/shm") == deviceOf(home.path())) {
        GTEST_SKIP() << "no second file system at /dev/shm";
    }
    TempDir other("/dev/shm");
    const std::string item = other.write("far away.txt", "far");
    const TrashDirectory expected = TrashDirectory::forVolume("/dev/shm", true);

    const Trash::Trashed trashed = Trash::moveToTrash(item);
    // Only the folder is compared, because this trash may already hold an item of the same name
    // and the new one would then be numbered.
    EXPECT_EQ(fs::path(trashed.trashedPath).parent_path(), expected.files());
    EXPECT_EQ(fileContents(trashed.trashedPath), "far");
    const QByteArray relative = QUrl::toPercentEncoding(QByteArray::fromStdString(item.substr(strlen("/dev/shm/"))), "/");
    EXPECT_TRUE(fileContents(trashed.infoPath).startsWith("[Trash Info]\nPath=" + relative + "\n"));
    // The home trash must not even be created for an item that belongs to another volume.
    EXPECT_FALSE(fs::exists(home.file("data/Trash")));
    // The volume's trash lies outside both temporary folders, so the item and its info have to be
    // removed by hand.
    fs::remove(trashed.trashedPath);
    fs::remove(trashed.infoPath);
}
