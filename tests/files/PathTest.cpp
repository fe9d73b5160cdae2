/*
 * Checks how Path converts between POSIX bytes and file URLs, and what equality, hashing, moving
 * and parenthood mean for it. Most tests make the same path in two or more ways and demand the
 * same URL or the same bytes, because a path that changed on the way would name another item. Two
 * tests use several threads, as copies of a Path share state: the empty state after a move, and
 * the URL made on first asking. The tests of folder URLs look at real items in a temporary folder,
 * since the slash at the end depends on what is on disk.
 */
#include "support/TempDir.h"
#include "files/DefaultFileSystem.h"
#include "files/FileSystems.h"
#include "files/Path.h"

#include <gtest/gtest.h>

#include <QSet>

#include <thread>
#include <unordered_set>
#include <vector>

using namespace tavrin;

namespace {

std::shared_ptr<FileSystem> fs() { return FileSystems::defaultFileSystem(); }

Path pathOf(const char* url) { return Path(fs(), QUrl(QString::fromUtf8(url))); }

TEST(PathTest, NameDescriptionAndParent) {
    struct Case {
        const char* url;
        const char* name;
        const char* description;
        const char* parentUrl;  // nullptr: no parent
    };
    const Case cases[] = {
        {"file:///", "/", "/", nullptr},
        {"file:///a", "a", "/a", "file:///"},
        {"file:///a/b/", "b", "/a/b", "file:///a/"},
        {"file:///a/b.txt", "b.txt", "/a/b.txt", "file:///a/"},
        {"file:///a/%C3%A9%20x", "\xC3\xA9 x", "/a/\xC3\xA9 x", "file:///a/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const Path path = pathOf(c.url);
        EXPECT_EQ(path.name(), QString::fromUtf8(c.name));
        EXPECT_EQ(path.description(), QString::fromUtf8(c.description));
        const auto parent = path.parent();
        if (!c.parentUrl) {
            EXPECT_FALSE(parent.has_value());
        } else {
            // ASSERT rather than EXPECT, because the lines below dereference the parent.
            ASSERT_TRUE(parent.has_value());
            EXPECT_EQ(parent->url(), QUrl(QString::fromUtf8(c.parentUrl)));
            EXPECT_EQ(parent->fileSystem(), path.fileSystem());
        }
    }
}

TEST(PathTest, EqualityAndHashingByUrlAlone) {
    // A second file system object, to show that the file system takes no part in equality or in
    // the hash.
    const auto other = std::make_shared<DefaultFileSystem>();
    const Path a(fs(), QUrl("file:///tmp/x"));
    const Path b(other, QUrl::fromLocalFile("/tmp/x"));
    // The slash at the end is part of the URL, so this is another path than a although both name
    // /tmp/x.
    const Path folderForm(fs(), QUrl("file:///tmp/x/"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_EQ(std::hash<Path>{}(a), std::hash<Path>{}(b));
    EXPECT_NE(a, folderForm);
    // QSet uses qHash and unordered_set uses std::hash, so both must agree with ==. Here a and b
    // fall together and folderForm stays apart, which leaves 2 of 3.
    EXPECT_EQ(QSet<Path>({a, b, folderForm}).size(), 2);
    EXPECT_EQ((std::unordered_set<Path>{a, b, folderForm}.size()), 2u);
}

TEST(PathTest, MovedFromPathIsEmptyAndCanBeReusedAndDestroyed) {
    // The arguments are the file system, the POSIX bytes and whether the path has the folder form.
    Path source(fs(), std::string_view("/tmp/moved"), false);
    // Shares what source holds, so it also shows that moving source away leaves other copies as
    // they were.
    const Path copy = source;
    Path moved = std::move(source);
    EXPECT_EQ(moved, copy);
    EXPECT_EQ(moved.posixPath(), "/tmp/moved");
    // NOLINTNEXTLINE(bugprone-use-after-move): what a moved-from path still is, is the point here.
    EXPECT_EQ(source, Path(nullptr, QUrl()));
    EXPECT_EQ(source.posixPath(), "");
    EXPECT_TRUE(source.url().isEmpty());

    Path target(fs(), std::string_view("/tmp/target"), true);
    target = std::move(moved);  // what the target held is given up, the source left empty
    EXPECT_EQ(target, copy);
    EXPECT_EQ(moved, Path(nullptr, QUrl()));
    moved = copy;  // a moved-from path takes a new value
    EXPECT_EQ(moved.posixPath(), "/tmp/moved");
    // Here source, emptied by the first move, is itself the target of a move.
    source = std::move(target);
    EXPECT_EQ(source, copy);

    // Paths moved on many threads at once share the empty state without a race (run under TSan).
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&copy] {
            for (int i = 0; i < 1000; ++i) {
                // Each round empties a, fills it again from b and destroys b in the empty state.
                // That is two moves a round, or 8000 over the 4 threads.
                Path a = copy;
                Path b = std::move(a);
                a = std::move(b);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(copy.posixPath(), "/tmp/moved");
}

TEST(PathTest, BytesThatAreNotUtf8SurviveTheUrl) {
    // The name holds two bytes that are not UTF-8 and a literal "%2F". The percent sign has to be
    // encoded itself, as "%252F", or decoding would turn those three characters into a slash and
    // split the name.
    const std::string raw = "/tmp/a\xff\xfe b%2F/c";
    const Path path(fs(), Path::fileUrl(raw));
    EXPECT_EQ(path.posixPath(), raw);
    // Goes through plain text and a fresh parse, so nothing that one QUrl object remembers can
    // help.
    EXPECT_EQ(Path(fs(), QUrl(path.url().toString(QUrl::FullyEncoded))).posixPath(), raw);
    // The parent is cut at the real slash before "c", not at the "%2F" in the name, and its POSIX
    // path has no slash at the end.
    EXPECT_EQ(path.parent()->posixPath(), "/tmp/a\xff\xfe b%2F");
}

// Every byte a name can hold gives the URL that QByteArray's own encoding gives, and comes back whole.
TEST(PathTest, EveryByteEncodesAsQtEncodesItAndDecodesBack) {
    // Starts at 1 because a name can't hold a NUL; the slash is left out below because it
    // separates names.
    for (int byte = 1; byte < 256; ++byte) {
        if (byte == '/') continue;
        const std::string posix = std::string("/tmp/a") + char(byte) + "z";
        SCOPED_TRACE(byte);
        QUrl expected;
        expected.setScheme("file");
        // The argument of toPercentEncoding lists the characters to leave as they are, here those
        // that a URL path may hold unencoded. Any byte from 128 up becomes three ASCII characters,
        // so fromLatin1 loses nothing.
        expected.setPath(QString::fromLatin1(
                             QByteArray::fromStdString(posix).toPercentEncoding("/!$&'()*+,;=:@[]")),
                         QUrl::TolerantMode);
        const QUrl url = Path::fileUrl(posix);
        EXPECT_EQ(url, expected);
        // Compared as text too, since equal QUrl objects alone would not show that the written
        // form is the same.
        EXPECT_EQ(url.toString(QUrl::FullyEncoded), expected.toString(QUrl::FullyEncoded));
        // "/tmp/" is 5 bytes long, so substr(5) is the bare name, such as "a?z".
        EXPECT_EQ(Path::appendingComponent(QUrl("file:///tmp/"), posix.substr(5)), expected);
        // ChildUrls is given the folder without a slash at the end and has to put one between
        // folder and name. The true asks for the folder form, hence the "/" added to the expected
        // path.
        EXPECT_EQ(Path::ChildUrls(QUrl("file:///tmp")).of(posix.substr(5), true).path(), expected.path() + "/");
        EXPECT_EQ(Path(fs(), url).posixPath(), posix);
        EXPECT_EQ(Path(fs(), Path::fileUrl(posix, true)).posixPath(), posix);
    }
}

// Names of several bytes per character, valid or not, come back whole from every way a URL is made.
TEST(PathTest, MultiByteNamesComeBackWhole) {
    // The hard cases are sequences that a UTF-8 decoder refuses or replaces: an overlong slash (C0
    // AF), a lone surrogate (ED A0 80) and characters cut short. EF BF BD is the replacement
    // character itself, which must not be taken for a failed decoding. "%25%zz" and "trailing%2F"
    // hold percent signs that belong to the name.
    for (const char* name : {"caf\xC3\xA9", "\xF0\x9F\x98\x80 smile", "\xE2\x82\xAC%25%zz", "\xC0\xAF over",
                             "\xED\xA0\x80 surrogate", "\xEF\xBF\xBD\xEF\xBF\xBE", "mixed \xC3 \xA9\xF0\x9F",
                             "100% sure", "trailing%2F"}) {
        SCOPED_TRACE(name);
        const std::string posix = std::string("/tmp/") + name;
        EXPECT_EQ(Path(fs(), Path::fileUrl(posix)).posixPath(), posix);
        EXPECT_EQ(Path(fs(), Path::fileUrl(posix, true)).posixPath(), posix);
        EXPECT_EQ(Path(fs(), Path::appendingComponent(QUrl("file:///tmp/"), name)).posixPath(), posix);
        EXPECT_EQ(Path(fs(), QUrl(Path::fileUrl(posix).toString(QUrl::FullyEncoded))).posixPath(), posix);
    }
}

TEST(PathTest, UrlsMadeHereEqualThePlatformsForTheSameName) {
    // Brackets, "&", ";", ":" and the like may stand encoded or not in a URL path. If the two ways
    // chose differently, one item would be two unequal paths.
    for (const char* name : {"Copy (1).txt", "a&b+c=d;e,f", "it's [x]!", "x:y@z$*", "caf\xC3\xA9 #1 %2F?"}) {
        SCOPED_TRACE(name);
        const std::string posix = std::string("/tmp/") + name;
        const QUrl platform = QUrl::fromLocalFile(QString::fromUtf8(posix.c_str()));
        EXPECT_EQ(Path(fs(), Path::fileUrl(posix)), Path(fs(), platform));
        EXPECT_EQ(Path(fs(), Path::appendingComponent(QUrl("file:///tmp/"), name)), Path(fs(), platform));
        EXPECT_EQ(Path(fs(), platform).posixPath(), posix);
    }
}

// A path made from bytes is the path of the URL those bytes make: same URL, equal, same hash, and
// the same answers, whichever way it was made.
TEST(PathTest, PathOfBytesIsThePathOfTheirUrl) {
    struct Case {
        std::string posix;
        bool folder;
    };
    // Besides plain names, the cases cover the root in both forms, dot components, doubled
    // slashes, slashes already at the end, a relative name and bytes that are not UTF-8.
    const Case cases[] = {{"/", false}, {"/", true}, {"/a", false}, {"/a", true}, {"/a/b c/%41", false}, {"/tmp/a\xff\xfe b%2F/c", true}, {"/x/./y/../z", false}, {"/x//y", true}, {"/trailing/", false}, {"/trailing//", true}, {"relative/name", false}, {"caf\xC3\xA9 [1]", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.posix + (c.folder ? " (folder)" : ""));
        const Path fromBytes(fs(), c.posix, c.folder);
        const Path fromUrl(fs(), Path::fileUrl(c.posix, c.folder));
        // Asking for the URL first also means that the comparisons below run on a path whose URL
        // has been made.
        EXPECT_EQ(fromBytes.url(), fromUrl.url());
        EXPECT_EQ(fromBytes, fromUrl);
        EXPECT_EQ(qHash(fromBytes), qHash(fromUrl));
        EXPECT_EQ(fromBytes.posixPath(), fromUrl.posixPath());
        EXPECT_EQ(fromBytes.posixPathView(), fromUrl.posixPath());
        // The flag has to follow the URL and not just the folder argument: bytes such as
        // "/trailing/" bring a slash although folder is false.
        EXPECT_EQ(fromBytes.isListedFolder(), fromUrl.url().path().endsWith('/'));
        EXPECT_EQ(fromBytes.name(), fromUrl.name());
        EXPECT_EQ(fromBytes.parent(), fromUrl.parent());
        EXPECT_EQ(fromBytes.normalize(), fromUrl.normalize());
        EXPECT_EQ(fromBytes.isAbsolute(), fromUrl.isAbsolute());
        // The URL the platform reads back names the same path.
        EXPECT_EQ(Path(fs(), QUrl(fromBytes.url().toString(QUrl::FullyEncoded))), fromBytes);
    }
}

// URLs that bytes never make (a host, a query, two slashes at the end, no scheme) stay paths of
// their own, equal only to the same URL.
TEST(PathTest, UrlsOfOtherFormsAreComparedAsUrls) {
    for (const char* url : {"file:///a//", "file://host/a", "file:///a?q", "file:///a#f", "a/b", "http:///a"}) {
        SCOPED_TRACE(url);
        const Path path = pathOf(url);
        EXPECT_EQ(path.url(), QUrl(QString::fromUtf8(url)));
        EXPECT_EQ(path, pathOf(url));
        EXPECT_EQ(qHash(path), qHash(pathOf(url)));
        EXPECT_NE(path, Path(fs(), path.posixPath(), path.isListedFolder()));
    }
}

TEST(PathTest, ChildIsTheAppendedComponent) {
    // The folders come with no slash, one slash or two at the end, as the root, and relative
    // without a scheme. The name "a/b" shows that child() and appendingComponent() agree even on a
    // name that holds a slash.
    for (const char* folder : {"file:///", "file:///tmp", "file:///tmp/", "file:///tmp//", "tmp/x"}) {
        for (const char* name : {"a", "b c%", "\xff", "a/b"}) {
            for (const bool isFolder : {false, true}) {
                SCOPED_TRACE(std::string(folder) + " + " + name);
                const Path child = pathOf(folder).child(name, isFolder);
                const QUrl expected = Path::appendingComponent(QUrl(QString::fromUtf8(folder)), name, isFolder);
                EXPECT_EQ(child.url(), expected);
                EXPECT_EQ(child, Path(fs(), expected));
            }
        }
    }
}

// Copies on many threads ask for the URL that is made on the first asking.
TEST(PathTest, UrlIsMadeOnceForAllThreads) {
    const Path path(fs(), std::string("/tmp/shared \xC3\xA9"), false);
    std::vector<std::thread> threads;
    // Has its full size before the threads start, so each thread writes its own element and the
    // vector doesn't move meanwhile.
    std::vector<const QUrl*> seen(8);
    for (size_t i = 0; i < seen.size(); ++i) {
        // The path is captured by value, so each thread asks a copy of its own, and the URL has
        // not been asked for before.
        threads.emplace_back([&, i, copy = path] { seen[i] = &copy.url(); });
    }
    for (std::thread& thread : threads) thread.join();
    // Equal addresses mean that the copies share one stored URL. The copies are gone by now; path
    // keeps that URL alive.
    for (const QUrl* url : seen) EXPECT_EQ(url, &path.url());
    EXPECT_EQ(path.url(), Path::fileUrl("/tmp/shared \xC3\xA9"));
}

TEST(PathTest, UrlForAnExistingFolderEndsInSlash) {
    TempDir dir;
    dir.mkdir("folder");
    dir.write("file");
    EXPECT_TRUE(Path::fileUrlForItem(dir.file("folder")).path().endsWith('/'));
    // Extra slashes shrink to one: a URL path ending in "folder//" would not end with "folder/".
    EXPECT_TRUE(Path::fileUrlForItem(dir.file("folder") + "//").path().endsWith("folder/"));
    EXPECT_FALSE(Path::fileUrlForItem(dir.file("file")).path().endsWith('/'));
    EXPECT_FALSE(Path::fileUrlForItem(dir.file("missing")).path().endsWith('/'));
    // A folder reached from its parent's listing and from its own path is one Path.
    const Path folder(fs(), Path::fileUrlForItem(dir.file("folder")));
    // Here the caller says by true that the item is a folder, while fileUrlForItem finds it out
    // from the disk.
    const Path viaParent(fs(), Path::appendingComponent(Path::fileUrlForItem(dir.path()), "folder", true));
    EXPECT_EQ(folder, viaParent);
    // The item "x" doesn't exist; its parent is worked out from the URL and still has the folder's
    // slash.
    EXPECT_EQ(Path(fs(), Path::fileUrlForItem(dir.file("folder/x"))).parent(), folder);
}

TEST(PathTest, RootPathLivesOnTheDefaultFileSystem) {
    // Asks a file system that is not the shared one, to show that the root path belongs to the
    // shared one all the same.
    const auto other = std::make_shared<DefaultFileSystem>();
    const Path root = other->rootPath();
    EXPECT_EQ(root.fileSystem(), fs());
    EXPECT_EQ(root.description(), "/");
    EXPECT_FALSE(root.parent().has_value());
}

TEST(PathTest, RelativePathBecomesAbsolute) {
    const Path relative(fs(), QUrl("a/b"));
    EXPECT_FALSE(relative.isAbsolute());
    const Path absolute = relative.toAbsolutePath();
    EXPECT_TRUE(absolute.isAbsolute());
    // Just the end is compared, so the test does not depend on the folder that the relative path
    // is resolved against.
    EXPECT_TRUE(absolute.description().endsWith("/a/b"));
    EXPECT_EQ(pathOf("file:///a/./b/../c").normalize(), pathOf("file:///a/c"));
}

}  // namespace
