/*
 * Tests counting and emptying of trash folders against real directories built under a temporary
 * folder. A test lays out items under "files" and their records under "info", runs the count or
 * the emptying on a list of trashes, then looks at the disk. Counting throws when it cannot read a
 * trash, while emptying carries on and returns the failure as text, or nullopt when there was
 * none. Links, a mount and a second remover are brought in because emptying must cope with them
 * without deleting anything outside the trash.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/TrashMaintenance.h"
#include "support/PrivateMounts.h"
#include "support/TempDir.h"

using namespace tavrin;

namespace {

class TrashMaintenanceTest : public ::testing::Test {
protected:
    TempDir dir;
    // Built from dir, so it has to stay declared after it. The second value is the top directory,
    // empty here.
    TrashDirectory trash{dir.file("Trash"), {}};

    // An item in the trash's "files" with its ".trashinfo".
    void addItem(const std::string& name) const {
        // Writes the info alone; the item itself has to be put under "files" by the test. Called
        // without that, as for "orphan", it leaves an info with no item.
        dir.write("Trash/info/" + name + ".trashinfo", "[Trash Info]\nPath=/x\n");
    }
    bool exists(const std::string& relative) const {
        std::error_code ignored;
        // symlink_status looks at a link itself, so a dangling link still exists. An error other
        // than absence gives a type that differs from not_found, and so also counts as existing.
        return std::filesystem::symlink_status(dir.file(relative), ignored).type() != std::filesystem::file_type::not_found;
    }
};

TEST_F(TrashMaintenanceTest, CountsTopLevelItemsOfEveryTrash) {
    EXPECT_EQ(TrashMaintenance::count({trash}), 0u) << "a trash without files holds nothing";
    dir.write("Trash/files/a.txt", "a");
    dir.write("Trash/files/folder/inner.txt", "b");
    dir.write("Volume/.Trash-1000/files/c.txt", "c");
    // a.txt, folder and c.txt make 3; inner.txt lies deeper and is not counted.
    EXPECT_EQ(TrashMaintenance::count({trash, TrashDirectory{dir.file("Volume/.Trash-1000"), dir.file("Volume")}}), 3u);
}

TEST_F(TrashMaintenanceTest, ATrashThatCannotBeReadIsAnErrorNotZero) {
    dir.write("Trash/files", "a file in the way");
    EXPECT_THROW(TrashMaintenance::count({trash}), std::system_error);
}

TEST_F(TrashMaintenanceTest, EmptyingRemovesItemsAndInfoButNothingOutside) {
    const std::string outside = dir.write("outside/keep.txt", "keep");
    dir.write("Trash/files/a.txt", "a");
    addItem("a.txt");
    dir.write("Trash/files/tree/deep/er/file", "x");
    addItem("tree");
    std::filesystem::create_directory_symlink(dir.file("outside"), dir.file("Trash/files/tree/link"));
    std::filesystem::create_directory_symlink(dir.file("outside"), dir.file("Trash/files/toplink"));
    // With mode 0500 on its parent, an ordinary user cannot remove "sub" until that folder is made
    // writable, so plain deletion is not enough here.
    dir.mkdir("Trash/files/locked/sub");
    ::chmod(dir.file("Trash/files/locked").c_str(), 0500);
    addItem("orphan");
    dir.write("Trash/info/notes.txt", "not an info file");
    dir.write("Trash/directorysizes", "4096 1 tree\n");

    EXPECT_EQ(TrashMaintenance::empty({trash}), std::nullopt);

    EXPECT_EQ(TrashMaintenance::count({trash}), 0u);
    for (const char* gone : {"Trash/info/a.txt.trashinfo", "Trash/info/tree.trashinfo", "Trash/info/orphan.trashinfo",
                             "Trash/directorysizes"}) {
        EXPECT_FALSE(exists(gone)) << gone;
    }
    EXPECT_TRUE(exists("Trash/files"));
    EXPECT_TRUE(exists("Trash/info/notes.txt"));
    EXPECT_TRUE(exists("outside/keep.txt")) << "links are removed, never followed";
    EXPECT_TRUE(std::filesystem::exists(outside));
}

TEST_F(TrashMaintenanceTest, LinkedFoldersOfATrashAreNeverEntered) {
    for (const std::string linked : {"files", "info"}) {
        SCOPED_TRACE(linked);
        std::filesystem::remove_all(dir.file("Trash"));
        std::filesystem::remove_all(dir.file("outside"));
        dir.write("outside/keep.txt", "keep");
        dir.write("outside/keep.txt.trashinfo", "[Trash Info]\nPath=/x\n");
        // In the round for "info" this puts a real item keep.txt in "files", whose info would be
        // outside/keep.txt.trashinfo when reached through the link. That file must survive too.
        dir.write("Trash/" + std::string(linked == "files" ? "info" : "files") + "/keep.txt", "x");
        std::filesystem::create_directory_symlink(dir.file("outside"), dir.file("Trash/" + linked));

        if (linked == "files") {
            EXPECT_THROW(TrashMaintenance::count({trash}), std::system_error);
        }
        const auto failure = TrashMaintenance::empty({trash});
        ASSERT_TRUE(failure);
        EXPECT_NE(failure->find("Trash/" + linked + ":"), std::string::npos) << *failure;
        EXPECT_TRUE(exists("outside/keep.txt"));
        EXPECT_TRUE(exists("outside/keep.txt.trashinfo"));
    }
}

// A bind mount of the same file system shares the device of what surrounds it; only the mount
// tells that the folder holds another tree.
TEST_F(TrashMaintenanceTest, EmptyingLeavesWhatIsMountedInsideATrashedFolder) {
    PrivateMounts mounts;
    if (!mounts.usable()) GTEST_SKIP() << "no mount namespace of our own here (needs CAP_SYS_ADMIN)";
    dir.write("home/precious.txt", "keep");
    dir.write("Trash/files/tree/before.txt", "x");
    dir.mkdir("Trash/files/tree/mounted");
    addItem("tree");
    dir.write("Trash/files/plain.txt", "y");
    addItem("plain.txt");
    const BindMount bind(dir.file("home"), dir.file("Trash/files/tree/mounted"));
    ASSERT_TRUE(bind.mounted());

    const auto failure = TrashMaintenance::empty({trash});

    // Checked before the ASSERT below, which would end the test and hide a loss of the mounted
    // data.
    EXPECT_TRUE(exists("home/precious.txt"));
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("Trash/files/tree/mounted: a mount point, left in place"), std::string::npos) << *failure;
    // What lies beside the mount point goes, even though the tree itself has to stay.
    EXPECT_FALSE(exists("Trash/files/tree/before.txt"));
    EXPECT_TRUE(exists("Trash/info/tree.trashinfo")) << "the item is still in the trash";
    EXPECT_FALSE(exists("Trash/files/plain.txt"));
    EXPECT_FALSE(exists("Trash/info/plain.txt.trashinfo"));
}

TEST_F(TrashMaintenanceTest, AFailureIsReportedAndTheRestIsStillEmptied) {
    dir.write("Other/files", "a file in the way");
    dir.write("Trash/files/free.txt", "y");
    addItem("free.txt");

    // The broken trash comes first, so the second is emptied only if the failure does not end the
    // run.
    const auto failure = TrashMaintenance::empty({TrashDirectory{dir.file("Other"), {}}, trash});
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("Other/files: Not a directory"), std::string::npos) << *failure;
    EXPECT_FALSE(exists("Trash/files/free.txt"));
    EXPECT_FALSE(exists("Trash/info/free.txt.trashinfo"));
}

// A trash of nested folders, big enough that removing it takes a while.
void fillTrash(const TempDir& dir, int folders) {
    // With 150 items, 10 folders each and 4 files per folder, this makes 6000 files and 150 infos.
    for (int i = 0; i < folders; ++i) {
        const std::string item = "item " + std::to_string(i);
        for (int j = 0; j < 10; ++j) {
            for (int k = 0; k < 4; ++k) {
                dir.write("Trash/files/" + item + "/sub " + std::to_string(j) + "/file " + std::to_string(k), "x");
            }
        }
        dir.write("Trash/info/" + item + ".trashinfo", "[Trash Info]\nPath=/x\n");
    }
}

TEST_F(TrashMaintenanceTest, TwoEmptyingsAtOnceBothSucceed) {
    fillTrash(dir, 150);
    std::optional<std::string> results[2];
    std::vector<std::thread> threads;
    // result refers to an element of the array, so each thread writes its own slot, and the slots
    // are read after both joins.
    for (auto& result : results) threads.emplace_back([&] { result = TrashMaintenance::empty({trash}); });
    for (auto& thread : threads) thread.join();

    for (const auto& result : results) EXPECT_EQ(result, std::nullopt) << result.value_or("");
    EXPECT_EQ(TrashMaintenance::count({trash}), 0u);
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("Trash/info")));
}

TEST_F(TrashMaintenanceTest, ItemsAnotherProgramRemovesMeanwhileAreNoFailure) {
    fillTrash(dir, 150);
    // Another program empties the same Trash, item after item, while we do.
    std::thread other([&] {
        // Takes only the items, not their infos. Errors are ignored because the emptying may
        // remove the same entries first.
        for (int i = 0; i < 150; ++i) {
            std::error_code ignored;
            std::filesystem::remove_all(dir.file("Trash/files/item " + std::to_string(i)), ignored);
        }
    });
    const auto result = TrashMaintenance::empty({trash});
    other.join();

    EXPECT_EQ(result, std::nullopt) << result.value_or("");
    EXPECT_EQ(TrashMaintenance::count({trash}), 0u);
}

}  // namespace
