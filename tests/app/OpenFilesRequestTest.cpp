/*
 * Feeds command-line arguments to pathsFromArguments and checks both outcomes: the paths that come
 * back and the warnings logged for the arguments it drops.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/OpenFilesRequest.h"
#include "support/LogCapture.h"

using namespace tavrin;

namespace {

TEST(OpenFilesRequest, PathsAndFileUrlsBecomeAbsolutePathsInOrder) {
    const std::string cwd = std::filesystem::current_path().string();
    LogCapture log;
    // Percent escapes become raw bytes, so %FF%FE survives although it is not valid UTF-8. A name
    // with colons counts as a relative path, and a repeated path is kept twice.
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
        "/tmp/b.txt",
        cwd + "/relative/a.txt",
        "/tmp/with space",
        "/tmp/\xff\xfe",
        "/srv/x",
        cwd + "/name:with:colons",
        "/tmp/b.txt",
    };
    EXPECT_EQ(paths, expected);
    // The two are the http URL and the file URL with a foreign host; the empty string is dropped
    // under a different message.
    EXPECT_EQ(log.count("ignoring an argument that is not a file: "), 2u);
}

TEST(OpenFilesRequest, ArgumentsThatNameNoItemAreRefusedWithAWarning) {
    struct Case {
        const char* argument;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"", "ignoring an argument that names no file: "},
        {"file://", "ignoring an argument that names no file: file://"},
        {"file://localhost", "ignoring an argument that names no file: file://localhost"},
        {"file:///tmp/a%00b", "ignoring an argument whose path holds a NUL: file:///tmp/a%00b"},
        {"file:///tmp/%00", "ignoring an argument whose path holds a NUL: file:///tmp/%00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        LogCapture log;
        // The good path after the refused argument shows that one refusal does not end the
        // reading.
        EXPECT_EQ(OpenFilesRequest::pathsFromArguments({c.argument, "/tmp/kept"}), std::vector<std::string>{"/tmp/kept"});
        EXPECT_EQ(log.messages(), std::vector<std::string>{c.warning});
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines().front().level, spdlog::level::warn);
    }
}

}  // namespace
