/*
 * Checks that one mount that never answers cannot hold up the listing of volumes or trashes. The
 * test sets up a hung FUSE mount in a mount namespace of its own, then asks MountedVolumes and
 * TrashDirectory, which must name the mount and still return the rest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "platform/MountedVolumes.h"
#include "platform/TrashDirectory.h"
#include "support/HungFuseMount.h"
#include "support/PrivateMounts.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using namespace tavrin;

namespace {

bool holds(const std::vector<std::string>& points, const std::string& point) {
    return std::find(points.begin(), points.end(), point) != points.end();
}

// A mount whose FUSE daemon is stopped: asking for the volumes, and for their trashes, comes back
// without it and names it, for every caller after the first too.
TEST(MountedVolumes, AVolumeThatDoesNotAnswerIsLeftOutAndNamed) {
    // Comes before the mount is made, so that the system's other processes do not see it. Being
    // declared first, it is also destroyed last.
    PrivateMounts mounts;
    if (!mounts.usable()) GTEST_SKIP() << "no mount namespace of our own here (needs CAP_SYS_ADMIN)";
    TempDir dir;
    // Puts the home trash into the temporary folder, so the user's own is neither read nor
    // created.
    ScopedEnv dataHome("XDG_DATA_HOME", dir.file("data"));
    TrashDirectory::home().create();
    const std::string point = dir.mkdir("hung");
    HungFuseMount hung(point);
    if (!hung.usable()) GTEST_SKIP() << hung.reason();
    // If a call does wait on the mount, the watchdog ends it after 30 seconds; the test then fails
    // at its last check and does not hang.
    hung.endAfter(std::chrono::seconds(30));

    for (const auto places : {MountedVolumes::Places::offered, MountedVolumes::Places::all}) {
        const auto volumes = MountedVolumes::check(places);
        ASSERT_TRUE(volumes.has_value());
        std::vector<std::string> unanswered;
        for (const QString& mountPoint : volumes->unanswered) unanswered.push_back(mountPoint.toStdString());
        EXPECT_TRUE(holds(unanswered, point));
        EXPECT_TRUE(std::none_of(volumes->answered.begin(), volumes->answered.end(), [&](const auto& volume) {
            return volume.rootPath.toStdString() == point;
        }));
        // The root must still be listed: one silent mount may not cost the others.
        EXPECT_TRUE(std::any_of(volumes->answered.begin(), volumes->answered.end(),
                                [](const auto& volume) { return volume.rootPath == QLatin1String("/"); }));
    }
    const TrashDirectory::Existing trashes = TrashDirectory::existing();
    EXPECT_TRUE(holds(trashes.unanswered, point));
    ASSERT_FALSE(trashes.trashes.empty());
    // The home trash comes first in the list.
    EXPECT_EQ(trashes.trashes.front().root, dir.file("data/Trash"));
    EXPECT_FALSE(hung.endedByWatchdog()) << "waited on a mount that does not answer";
}

}  // namespace
