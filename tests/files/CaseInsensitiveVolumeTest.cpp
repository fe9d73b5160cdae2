/*
 * Runs a series of moves on an exFAT volume, where names that differ only in case are the same
 * name, and then compares the remaining names and contents. A change of case must succeed, while a
 * move onto another item must be refused however its name is spelled.
 */
#include "files/FileSystem.h"
#include "files/FileSystems.h"
#include "support/FileContents.h"
#include "support/PathOf.h"
#include "support/ExfatVolume.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using namespace tavrin;

namespace {

// The temporary stream closes at the end of the statement, so the text is in the file before the
// next step.
void writeFile(const std::string& path, const char* text) { std::ofstream(path, std::ios::binary) << text; }

// The rename dialog's case conversions end in moves like these: on exFAT (as a Mac formats a USB
// disk) "Photo.jpg" and "photo.jpg" are one name.
TEST(CaseInsensitiveVolume, ExfatRenamesChangeCaseWithoutEverReplacing) {
    TempDir dir;
    const ExfatVolume volume(dir);
    if (!volume.usable()) GTEST_SKIP() << volume.reason();
    FileSystem& fs = *FileSystems::defaultFileSystem();
    writeFile(volume.file("Photo.jpg"), "picture");
    std::filesystem::create_directory(volume.file("Folder"));
    writeFile(volume.file("Folder/inside"), "in");
    writeFile(volume.file("a.jpg"), "A");
    writeFile(volume.file("b.jpg"), "B");

    struct Case {
        const char* from;
        const char* to;
        std::optional<std::errc> error;
    };
    // The rows run in order on the same volume: "renamed.jpg" in the last row exists because of
    // the row before it.
    const Case cases[] = {
        {"Photo.jpg", "photo.jpg", std::nullopt},
        {"Folder", "FOLDER", std::nullopt},
        {"a.jpg", "B.jpg", std::errc::file_exists},
        {"photo.jpg", "renamed.jpg", std::nullopt},
        {"renamed.jpg", "A.JPG", std::errc::file_exists},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        const MoveResult moved = fs.move(pathOf(volume.file(c.from)), pathOf(volume.file(c.to)));
        if (c.error) {
            EXPECT_EQ(moved.error, *c.error);
        } else {
            EXPECT_TRUE(moved.succeeded()) << moved.error.message();
        }
    }

    // The refused moves leave "a.jpg" and "b.jpg" with their old spelling, and the distinct
    // contents below show that neither was overwritten.
    EXPECT_EQ(volume.names(), (std::vector<std::string>{"FOLDER", "a.jpg", "b.jpg", "renamed.jpg"}));
    EXPECT_EQ(fileContents(volume.file("renamed.jpg")), "picture");
    EXPECT_EQ(fileContents(volume.file("FOLDER/inside")), "in");
    EXPECT_EQ(fileContents(volume.file("a.jpg")), "A");
    EXPECT_EQ(fileContents(volume.file("b.jpg")), "B");
}

}  // namespace
