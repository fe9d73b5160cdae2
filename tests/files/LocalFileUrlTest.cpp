/*
 * Runs a table of URLs through LocalFileUrl::posixPath and checks that each gives either the bytes
 * of a local path or the reason for its refusal.
 */
#include <gtest/gtest.h>

#include "files/LocalFileUrl.h"

using namespace tavrin;

namespace {

TEST(LocalFileUrl, OnlyAFileOfThisMachineWithoutANulBecomesAPath) {
    using R = LocalFileUrl::Refusal;
    struct Case {
        const char* url;
        std::optional<std::string> path;
        std::optional<R> refusal;
    };
    const std::vector<Case> cases = {
        {"file:///tmp/a.txt", "/tmp/a.txt", {}},
        {"file:///tmp/with%20space/", "/tmp/with space/", {}},
        {"file:///tmp/%FF%FE", "/tmp/\xff\xfe", {}},
        {"file://localhost/srv/x", "/srv/x", {}},
        {"file:///tmp/victim%00.txt", {}, R::holdsNul},
        {"file:///tmp/%00", {}, R::holdsNul},
        {"file://", {}, R::namesNothing},
        {"file://elsewhere/etc/passwd", {}, R::notLocalFile},
        {"https://example.com/tmp/a.txt", {}, R::notLocalFile},
        {"", {}, R::notLocalFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::optional<R> refusal;
        R why{};
        const auto path = LocalFileUrl::posixPath(QUrl::fromEncoded(c.url, QUrl::StrictMode), &why);
        // The reason is looked at just when no path came back, so a row with a path expects an
        // empty refusal.
        if (!path) refusal = why;
        EXPECT_EQ(path, c.path);
        EXPECT_EQ(refusal, c.refusal);
    }
}

}  // namespace
