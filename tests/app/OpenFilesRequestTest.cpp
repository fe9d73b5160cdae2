#include <gtest/gtest.h>

#include <filesystem>

#include "app/OpenFilesRequest.h"
#include "support/LogCapture.h"

using namespace tavrin;

namespace {

TEST(OpenFilesRequest, PathsAndFileUrlsBecomeAbsolutePathsInOrder) {
    const std::string cwd = std::filesystem::current_path().string();
    LogCapture log;
    const auto paths = OpenFilesRequest::pathsFromArguments({
        "/tmp/b.txt",
        "relative/a.txt",
        "file:///tmp/with%20space",
        "file:///tmp/%FF%FE",
        "file://localhost/srv/x",
        "",
        "http://example.org/x",
        "file://elsewhere/x",
        "name:with:colons",
        "/tmp/b.txt",
    });
    const std::vector<std::string> expected = {
        "/tmp/b.txt", cwd + "/relative/a.txt", "/tmp/with space", "/tmp/\xff\xfe", "/srv/x", cwd + "/name:with:colons",
        "/tmp/b.txt",
    };
    EXPECT_EQ(paths, expected);
    EXPECT_EQ(log.count("ignoring an argument that is not a file: "), 2u);
}

}  // namespace
