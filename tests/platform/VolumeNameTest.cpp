/*
 * Tests how a volume's name is derived, first as a plain function of label and mount point, then
 * through the default file system on an exFAT volume, where the machine can provide one.
 */
#include <gtest/gtest.h>

#include "files/FileSystem.h"
#include "files/FileSystems.h"
#include "platform/VolumeName.h"
#include "support/ExfatVolume.h"
#include "support/PathOf.h"
#include "support/TempDir.h"

using namespace tavrin;

TEST(VolumeName, IsTheLabelElseTheMountPointsLastComponentNeverThePointItself) {
    const struct {
        const char* label;
        const char* mountPoint;
        const char* name;
    } cases[] = {
        {"Backup", "/mnt/disk", "Backup"},
        {"", "/mnt/disk", "disk"},
        {"", "/media/u/My Disk/", "My Disk"},
        {"", "/", "File System"},
        {"", "", "File System"},
    };
    // The trailing slash of "/media/u/My Disk/" must not leave an empty last component, and "/"
    // has no component at all, so it gets the fixed text.
    for (const auto& c : cases) EXPECT_EQ(volumeName(c.label, c.mountPoint), c.name) << c.mountPoint;
}

// A disk without a label, as a Mac's exFAT stick often is, is named after where it is mounted.
TEST(VolumeName, AnUnlabelledDiskIsNamedAfterItsMountPoint) {
    TempDir dir;
    const ExfatVolume volume(dir);
    if (!volume.usable()) GTEST_SKIP() << volume.reason();
    EXPECT_EQ(FileSystems::defaultFileSystem()->volumeName(pathOf(volume.path())), QStringLiteral("volume"));
}
