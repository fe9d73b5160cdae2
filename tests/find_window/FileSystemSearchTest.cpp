/*
 * Runs real searches over temporary folder trees and compares the paths that come back with those
 * the tests wrote. Most tests build a tree, make the criteria with one of the small builders and
 * hand both to run(), which starts the operation on the calling thread and gathers batches,
 * printed text and the completion flag in an Outcome. Tests that cancel from another thread or let
 * the callback throw drive the operation themselves. What a search prints is captured around
 * start(), while what it logs is read from a LogCapture made before the search begins.
 */
#include <gtest/gtest.h>

#include <QProcess>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "find_window/FileSystemSearch.h"
#include "platform/ExtendedAttributes.h"
#include "support/EventLoop.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "files/FileSystems.h"
#include "utilities/Walkers.h"

using namespace tavrin;
using namespace tavrin::find;

namespace {

using Option = NameSearchOption;
// The word "and" is an operator token in C++, so neither this constant nor the enumerator can be
// spelled that way.
constexpr auto And = BooleanOperator::and_;

// What one search left behind, copied into values of its own so that it can be examined after the
// operation is gone.
struct Outcome {
    // Grouped and ordered as the callback received them; tests of batch size and order read this,
    // the others go through hits().
    std::vector<std::vector<std::string>> batches;
    // Flat over the batches, in order of delivery; kept beside the paths because the trailing
    // slash of a folder is checked on the URL.
    std::vector<QUrl> urls;
    std::string printed;
    bool completed = false;
    std::vector<std::thread::id> callbackThreads;

    // Merges the batches into a set, so that order and batch borders play no part in a comparison.
    // A set would hide a path delivered twice, hence the count beside it: batches {a, b} and {b}
    // give a set of 2 against a count of 3, and the test fails.
    std::set<std::string> hits() const {
        std::set<std::string> all;
        size_t count = 0;
        for (const auto& batch : batches) {
            all.insert(batch.begin(), batch.end());
            count += batch.size();
        }
        EXPECT_EQ(all.size(), count) << "a hit came twice";
        return all;
    }
};

Path pathOf(const std::string& posixPath) {
    return Path(FileSystems::defaultFileSystem(), Path::fileUrl(posixPath, true));
}

// Runs a search to its end on this thread; `cancelAfter` batches cancel it from the callback.
Outcome run(const std::string& root, const SearchDescriptor& criteria, size_t cancelAfter = 0) {
    Outcome outcome;
    // Declared ahead of the call that fills it because the callback cancels through it. It is
    // captured by reference: a copy would be taken while the pointer is still null. This holds as
    // long as batches come out of start() and not out of executeSearch() itself.
    std::shared_ptr<BlockOperation> operation;
    operation = executeSearch(pathOf(root), criteria, [&](std::vector<Path> batch) {
        std::vector<std::string> paths;
        for (const Path& path : batch) {
            paths.push_back(path.posixPath());
            outcome.urls.push_back(path.url());
        }
        // The batch is recorded before the count is compared, so with cancelAfter 1 the first
        // batch is kept and cancels the search. With 0 the comparison is skipped and the search
        // runs its course.
        outcome.batches.push_back(paths);
        outcome.callbackThreads.push_back(std::this_thread::get_id());
        if (cancelAfter && outcome.batches.size() == cancelAfter) operation->cancel();
    });
    // Has to be in place before start(), which returns only when the search is over.
    operation->setCompletionBlock([&] { outcome.completed = true; });
    // Googletest allows one capture of standard output at a time, so each one must be ended before
    // the next begins. An exception out of start() would skip that, which is why the test with a
    // throwing callback does not use run().
    testing::internal::CaptureStdout();
    operation->start();
    outcome.printed = testing::internal::GetCapturedStdout();
    return outcome;
}

// Sets the name criterion alone; the rest stays as in a default descriptor, which leaves package
// contents out.
SearchDescriptor named(Option option, bool caseSensitive = true, bool negate = false) {
    SearchDescriptor criteria;
    criteria.name = SearchDescriptor::Name{caseSensitive, std::move(option), negate};
    return criteria;
}

SearchDescriptor withExtension(const QString& value, bool negate = false) {
    SearchDescriptor criteria;
    criteria.extension = SearchDescriptor::Extension{value, negate};
    return criteria;
}

// The descriptor's field has a third condition, unset, which asks nothing about visibility; this
// builder sets it to one of the two others.
SearchDescriptor visibility(bool invisible) {
    SearchDescriptor criteria;
    criteria.invisible = invisible;
    return criteria;
}

std::set<std::string> under(const TempDir& dir, std::initializer_list<const char*> relative) {
    std::set<std::string> paths;
    // An item that ends at its first character stands for the folder itself, since the root is one
    // of the entries a search can return.
    for (const char* item : relative) paths.insert(*item ? dir.file(item) : dir.path());
    return paths;
}

}  // namespace

// One tree serves all rows. The root folder is tested like the entries below it and is a hit when
// the criteria accept it.
TEST(FileSystemSearch, KeepsWhatThePerEntryTestsAccept) {
    TempDir dir;
    // The hidden flag of flagged.txt is stored as an extended attribute, so the file system under
    // the folder has to take them.
    SKIP_WITHOUT_USER_XATTRS(dir);
    for (const char* name : {"a.tar.gz", ".bashrc", "README", "name.", "notes.txt", "readme.md", "sub/inner.txt"})
        dir.write(name);
    // The accent is a character of its own here, while the row that looks for it spells the
    // accented letter as one character, so a match needs both brought to the same form. The dot
    // also ends the hex escape; a following letter from a to f would be read as part of it.
    const char* cafe = "CAFE\xCC\x81.txt";  // capital E with a combining acute accent
    dir.write(cafe);
    const std::string flagged = dir.write("flagged.txt");
    QByteArray invisible(32, '\0');
    invisible[8] = char(0x40);
    // The name has no leading dot, so this attribute is the one thing that can put the file among
    // the invisible hits and keep it from the visible ones.
    ExtendedAttributes::set(flagged, ExtendedAttributes::finderInfo, invisible);

    struct Row {
        const char* what;
        SearchDescriptor criteria;
        std::set<std::string> expected;
    };
    // Going from the first negated row for "e" to the one ignoring case, README drops out because
    // its E now counts, while the accented E still does not. Both rows expect the root to be
    // missing, so they rest on the temporary folder's own name containing an e.
    const std::vector<Row> rows = {
        {"extension of a double extension", withExtension("gz"), under(dir, {"a.tar.gz"})},
        {"a leading dot, no dot and a trailing dot have no extension", withExtension(""),
         under(dir, {"", ".bashrc", "README", "name.", "sub"})},
        {"a dot file's name is no extension", withExtension("bashrc"), {}},
        {"negated extension", withExtension("txt", true),
         under(dir, {"", "a.tar.gz", ".bashrc", "README", "name.", "readme.md", "sub"})},
        {"contains, case-sensitive", named(Option::Contains{{"READ"}, And}), under(dir, {"README"})},
        {"contains, ignoring case", named(Option::Contains{{"READ"}, And}, false), under(dir, {"README", "readme.md"})},
        {"ignoring case across spellings", named(Option::Contains{{QString::fromUtf8("caf\xC3\xA9")}, And}, false),
         under(dir, {cafe})},
        {"negated contains", named(Option::Contains{{"e"}, And}, true, true),
         under(dir, {"a.tar.gz", ".bashrc", "README", "sub", cafe})},
        {"negated, ignoring case: an accented E is no e", named(Option::Contains{{"e"}, And}, false, true),
         under(dir, {"a.tar.gz", ".bashrc", "sub", cafe})},
        {"invisible by dot or flag", visibility(true), under(dir, {".bashrc", "flagged.txt"})},
        {"visible only", visibility(false),
         under(dir, {"", "a.tar.gz", "README", "name.", "notes.txt", "readme.md", "sub", "sub/inner.txt", cafe})},
    };
    for (const Row& row : rows) {
        const Outcome outcome = run(dir.path(), row.criteria);
        // A failed expectation does not end the loop, so the row's text is what tells which
        // criteria went wrong.
        EXPECT_EQ(outcome.hits(), row.expected) << row.what;
        EXPECT_TRUE(outcome.completed) << row.what;
    }
}

TEST(FileSystemSearch, KeepsTheRootButNotItsLookAlikeSibling) {
    TempDir dir;
    dir.write("bob/bob.txt");
    // The path of bobby begins with the whole path of bob, so a comparison of path strings that
    // ignores the separator would let this file in.
    dir.write("bobby/bob.txt");
    // The names in both folders pass this criterion, so nothing but the limit to the root can keep
    // bobby out.
    const Outcome outcome = run(dir.file("bob"), named(Option::StartsWith{{"bob"}, And}));
    EXPECT_EQ(outcome.hits(), under(dir, {"bob", "bob/bob.txt"}));
}

TEST(FileSystemSearch, SkipsPackageContentsAndNeverFollowsLinks) {
    // A tree apart from the searched one, so that deep.txt can be reached from there through the
    // link alone.
    TempDir outside;
    outside.write("target/deep.txt");
    TempDir dir;
    dir.write("Tool.app/Contents/Info.txt");
    dir.write("plain/file.txt");
    std::filesystem::create_directory_symlink(outside.file("target"), dir.file("link"));
    // The byte ff cannot occur in UTF-8, so this name comes back equal only if its bytes are
    // carried through without a round trip that replaces invalid ones.
    const std::string odd = dir.write(std::string("odd\xff.txt"));

    // Tool.app and link are hits themselves but are not entered: Contents, Info.txt and deep.txt
    // are absent.
    EXPECT_EQ(run(dir.path(), SearchDescriptor()).hits(),
              (std::set<std::string>{dir.path(), dir.file("Tool.app"), dir.file("plain"), dir.file("plain/file.txt"),
                                     dir.file("link"), odd}));
    SearchDescriptor everything;
    everything.includePackageContents = true;
    const Outcome all = run(dir.path(), everything);
    EXPECT_TRUE(all.hits().count(dir.file("Tool.app/Contents/Info.txt")));
    // The line about packages is printed when their contents are left out, so here the output has
    // to be empty.
    EXPECT_EQ(all.printed, "");
    EXPECT_EQ(run(dir.path(), SearchDescriptor()).printed, "skipping packages\n");
    // Info.txt has the right extension and is still absent: a criterion does not open the package.
    EXPECT_EQ(run(dir.path(), withExtension("txt")).hits(), (std::set<std::string>{dir.file("plain/file.txt"), odd}));
    // A linked root (a home folder elsewhere) is searched under the path it was given by.
    EXPECT_EQ(run(dir.file("link"), withExtension("txt")).hits(), (std::set<std::string>{dir.file("link/deep.txt")}));
}

TEST(FileSystemSearch, DeliversLargeResultsInOrderedBatches) {
    TempDir dir;
    std::set<std::string> expected = {dir.path()};
    // Four folders of 300 files make 4 * 301 = 1204 entries, 1205 with the root. At 500 a batch
    // that takes at least three batches: 500, 500 and 205.
    for (int folder = 0; folder < 4; ++folder) {
        expected.insert(dir.mkdir("d" + std::to_string(folder)));
        for (int i = 0; i < 300; ++i) expected.insert(dir.write("d" + std::to_string(folder) + "/f" + std::to_string(i)));
    }
    LogCapture log;
    const Outcome outcome = run(dir.path(), SearchDescriptor());
    EXPECT_EQ(outcome.hits(), expected);
    // Fatal on failure, because front() below needs a first batch.
    ASSERT_GE(outcome.batches.size(), 3u);
    for (const auto& batch : outcome.batches) EXPECT_LE(batch.size(), 500u);
    EXPECT_EQ(outcome.batches.front().front(), dir.path()) << "the root comes first";
    // Asks the disk what each hit is, so it has to run while the temporary tree still exists.
    for (const QUrl& url : outcome.urls) {
        const bool isFolder = std::filesystem::is_directory(url.toLocalFile().toStdString());
        EXPECT_EQ(url.path().endsWith('/'), isFolder) << url.toString().toStdString();
    }
    // A call returns at the 500th match or a few milliseconds after its first, whichever is sooner:
    // how many it holds depends on the machine's pace, never more than 500, all of them counted.
    size_t matches = 0;
    const std::string finished = "search iteration finished. batchSize=";
    for (const std::string& line : log.messages()) {
        // Searching backwards from position 0 can find the text only at the very start, which
        // makes this a prefix test.
        if (line.rfind(finished, 0) != 0) continue;
        // The conversion stops at the first character that is not a digit, so text after the
        // number does no harm; a line without a number would throw.
        const size_t count = std::stoul(line.substr(finished.size()));
        EXPECT_LE(count, 500u) << line;
        matches += count;
    }
    // An empty descriptor accepts each entry, so the matches logged per call must add up to the
    // whole tree.
    EXPECT_EQ(matches, expected.size());
    for (const char* name : {"bothParams", "results"})
        EXPECT_EQ(log.count("releasing raw pointer named [" + std::string(name) + "]"), 1u) << name;
    for (const LogCapture::Line& line : log.lines())
        EXPECT_NE(line.file.find("FileSystemSearch"), std::string::npos) << line.message;
}

// A batch's size depends on the machine's pace (a call returns soon after its first match); what
// holds is that the batch that cancels is the last one, and the rest of the tree never comes.
TEST(FileSystemSearch, CancellingDeliversTheBatchInHandAndNothingMore) {
    TempDir dir;
    // With the root these are 1601 entries, at least four batches of up to 500, so cancelling at
    // the first or second leaves some undelivered.
    for (int i = 0; i < 1600; ++i) dir.write("f" + std::to_string(i));
    for (const size_t cancelAfter : {1u, 2u}) {
        SCOPED_TRACE(cancelAfter);
        const Outcome outcome = run(dir.path(), SearchDescriptor(), cancelAfter);
        // Equality checks both sides: the batch that cancels is still delivered, and no other
        // follows it.
        EXPECT_EQ(outcome.batches.size(), cancelAfter);
        for (const auto& batch : outcome.batches) {
            EXPECT_FALSE(batch.empty());
            EXPECT_LE(batch.size(), 500u);
        }
        EXPECT_LT(outcome.hits().size(), 1601u);
        EXPECT_TRUE(outcome.completed);
    }
}

// The separator is optional, so a run of letters can be divided among repetitions of the group in
// a huge number of ways: 26 letters allow 2 to the power of 25, about 33 million. A name that ends
// as the expression demands matches at once, but the exclamation mark in runawayName() fits
// nowhere and sends the matcher back through those divisions.
SearchDescriptor runawayExpression(bool negate = false) {
    // ICU functions do nothing when the status they are given already holds a failure, so it has
    // to start at zero.
    UErrorCode status = U_ZERO_ERROR;
    UParseError error;
    std::shared_ptr<const icu::RegexPattern> compiled(icu::RegexPattern::compile(
        icu::UnicodeString::fromUTF8("^([a-z0-9]+[ _-]?)+\\.txt$"), 0, error, status));
    EXPECT_TRUE(U_SUCCESS(status));
    return named(Option::Matches{compiled}, true, negate);
}

// A name that takes the expression above seconds to refuse without a bound.
std::string runawayName(int i) { return std::string(26, 'a') + "!" + std::to_string(i); }

TEST(FileSystemSearch, ANameWhoseMatchRunsOutDoesNotMatchAndIsLoggedOncePerSearch) {
    // The search root has a short name of its own: a temporary folder's long random name may run
    // out of time too.
    TempDir temporary;
    const std::string root = temporary.mkdir("in");
    const auto file = [&](const std::string& name) { return root + "/" + name; };
    temporary.write("in/my-notes.txt");
    for (int i = 0; i < 3; ++i) temporary.write("in/" + runawayName(i));
    LogCapture log;
    // The root is not a hit either: its name, in, lacks the .txt ending, and two letters are
    // refused quickly.
    EXPECT_EQ(run(root, runawayExpression()).hits(), std::set<std::string>{file("my-notes.txt")});
    // Three names run out of time in this search, yet one line is logged for all of them.
    ASSERT_EQ(log.count("name match took too long"), 1u);
    const std::vector<std::string> lines = log.messages();
    const auto warning = std::find_if(lines.begin(), lines.end(),
                                      [](const std::string& line) { return line.find("took too long") != std::string::npos; });
    ASSERT_NE(warning, lines.end());
    // The first 27 characters are the 26 letters and the exclamation mark. The number behind them
    // is left out because the order in which the folder lists its files is not fixed, so any of
    // the three may come first.
    EXPECT_NE(warning->find("names=[3] first-name=[" + runawayName(0).substr(0, 27)), std::string::npos) << *warning;
    EXPECT_TRUE(log.contains("pattern=[^([a-z0-9]+[ _-]?)+\\.txt$]"));

    // Negated, such a name is one that does not match.
    log.clear();
    // The log was emptied just before, so the count below belongs to this search alone.
    const auto hits = run(root, runawayExpression(true)).hits();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(hits.count(file(runawayName(i)))) << i;
    EXPECT_FALSE(hits.count(file("my-notes.txt")));
    EXPECT_EQ(log.count("name match took too long"), 1u);
}

TEST(FileSystemSearch, ACancellationStopsTheTestsOfTheBatchInHand) {
    // One batch of slow names: about ten seconds of matching if each ran to its limit.
    TempDir dir;
    // Few enough for one batch of 500. Ten seconds over 200 names is about 50 milliseconds a name.
    constexpr int names = 200;
    for (int i = 0; i < names; ++i) dir.write(runawayName(i));
    LogCapture log;
    // Filled on the searching thread and read here after join(), so it needs no lock.
    std::vector<std::vector<Path>> batches;
    auto operation = executeSearch(pathOf(dir.path()), runawayExpression(),
                                   [&](std::vector<Path> batch) { batches.push_back(std::move(batch)); });
    bool completed = false;
    operation->setCompletionBlock([&] { completed = true; });
    testing::internal::CaptureStdout();
    // start() blocks until the search ends, so it gets a thread of its own and this one stays free
    // to cancel.
    std::thread searching([&] { operation->start(); });
    // The catalog call has answered and its names are being tested.
    const bool namesInTest = processEventsUntil([&] { return log.contains("search iteration finished"); }, 20000);
    // Cancelling and joining come before the assertion on namesInTest: a fatal failure returns
    // from the test, and destroying a thread that was not joined would end the whole program. The
    // capture of standard output is released first for the same reason.
    operation->cancel();
    searching.join();
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(namesInTest);
    EXPECT_TRUE(completed);
    // Unlike a cancellation from the callback, this one falls while the batch is still being
    // tested, so that batch is not delivered.
    EXPECT_TRUE(batches.empty());
    // Only the names tested before the cancellation may have run out; the rest were never tested.
    const std::vector<std::string> lines = log.messages();
    const auto warning = std::find_if(lines.begin(), lines.end(),
                                      [](const std::string& line) { return line.find("took too long") != std::string::npos; });
    // The cancellation may come before a single name has run out; then no line was logged and
    // there is nothing more to check.
    if (warning == lines.end()) return;
    // The searched text is 7 characters long, so this is the position of the first digit; the
    // conversion stops at the closing bracket.
    const size_t at = warning->find("names=[") + 7;
    EXPECT_LT(std::stoi(warning->substr(at)), names / 2) << *warning;
}

TEST(FileSystemSearch, LeavesNoWalkerAtWorkOrOpenFolderBehind) {
    // Linux lists the process's threads and open descriptors as entries of these folders. Reading
    // the descriptor folder opens one more, but it does so at each count, so the comparisons hold.
    auto countOf = [](const char* folder) {
        return std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
    };
    // A walker ends its work a moment after the walk it served has let go of it.
    auto noWalkerAtWork = [] {
        // Polls for up to 5000 pauses of a millisecond, about five seconds, and leaves as soon as
        // the count reaches zero.
        for (int tries = 0; tries < 5000 && Walkers::atWork() > 0; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return Walkers::atWork() == 0;
    };
    // More folders than the walk lists ahead of its caller, so that its walkers are still at work
    // when the search stops after the first batch. Idle walkers wait for the next work, as many
    // as there are processors at most.
    TempDir dir;
    for (int folder = 0; folder < 1000; ++folder) dir.write("d" + std::to_string(folder) + "/f");
    // Taken before the first search, with room for the idle walkers that may stay: one thread now
    // and 8 processors allow 9 later.
    const auto threads = countOf("/proc/self/task") + Walkers::usableProcessors();
    // A full search goes first, so that descriptors a first search might keep open are already in
    // the count that the later ones must equal.
    run(dir.path(), SearchDescriptor());
    const auto files = countOf("/proc/self/fd");

    EXPECT_EQ(run(dir.path(), SearchDescriptor(), 1).batches.size(), 1u);
    EXPECT_TRUE(noWalkerAtWork()) << "after a cancellation";
    EXPECT_LE(countOf("/proc/self/task"), threads) << "after a cancellation";
    EXPECT_EQ(countOf("/proc/self/fd"), files) << "after a cancellation";

    auto operation = executeSearch(pathOf(dir.path()), SearchDescriptor(),
                                   [](std::vector<Path>) { throw std::runtime_error("callback failed"); });
    testing::internal::CaptureStdout();
    // The callback's exception has to come out of start() to its caller. It is caught here, so the
    // capture can be ended on the next line.
    EXPECT_THROW(operation->start(), std::runtime_error);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(noWalkerAtWork()) << "after a failing callback";
    EXPECT_LE(countOf("/proc/self/task"), threads) << "after a failing callback";
    EXPECT_EQ(countOf("/proc/self/fd"), files) << "after a failing callback";
}

TEST(FileSystemSearch, AFailingSearchPrintsWhyAndStillCompletes) {
    TempDir dir;
    const Outcome outcome = run(dir.file("missing"), SearchDescriptor());
    EXPECT_TRUE(outcome.batches.empty());
    EXPECT_TRUE(outcome.completed);
    // Error 2 is ENOENT, and the quoted words are the C library's text for it. The line about
    // packages is printed even though the root does not exist.
    EXPECT_EQ(outcome.printed, "skipping packages\nsearchfs() function failed with error 2 - \"No such file or directory\"\n\n");
}

TEST(FileSystemSearch, AnEntryWithoutAFullPathIsSkippedWithALine) {
    // A file whose path is longer than the platform's limit, in a folder whose path is not.
    TempDir dir;
    // The tree is built relative to open folders, because a path passed to a system call as one
    // string may not be longer than PATH_MAX. Entry i is the parent of parts[i], so there is one
    // more folder than there are parts.
    std::vector<int> folders = {::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY)};
    std::vector<std::string> parts;
    // With a PATH_MAX of 4096 and a root path of 20 characters, 39 folders of 100 letters bring
    // the length to 20 + 39 * 101 = 3959; the last gets 4046 - 3959 = 87 letters and ends the loop
    // at 4047. That still fits, but a slash and the 120 letters of the file make 4168, which does
    // not.
    for (size_t length = dir.path().size(); length < PATH_MAX - 50;) {
        parts.emplace_back(std::min<size_t>(100, PATH_MAX - 50 - length), 'p');
        ASSERT_EQ(::mkdirat(folders.back(), parts.back().c_str(), 0700), 0);
        folders.push_back(::openat(folders.back(), parts.back().c_str(), O_RDONLY | O_DIRECTORY));
        length += parts.back().size() + 1;
    }
    const std::string name(120, 'n');
    ::close(::openat(folders.back(), name.c_str(), O_CREAT | O_WRONLY, 0600));

    // The criterion accepts just this file, so an empty result shows that it was skipped for its
    // path and not for its name.
    const Outcome outcome = run(dir.path(), named(Option::Is{{QString::fromStdString(name)}}));
    EXPECT_TRUE(outcome.batches.empty());
    EXPECT_NE(outcome.printed.find("failed to get full path. filesystemId=fsid(val: ("), std::string::npos)
        << outcome.printed;

    ::unlinkat(folders.back(), name.c_str(), 0);
    // Works from the innermost folder outwards, since a folder must be empty to be removed: each
    // is closed and then unlinked through its parent. The root at index 0 is only closed.
    for (size_t i = folders.size() - 1; i > 0; --i) {
        ::close(folders[i]);
        ::unlinkat(folders[i - 1], parts[i - 1].c_str(), AT_REMOVEDIR);
    }
    ::close(folders.front());
}

TEST(FileSystemSearch, FindsWhatGnuFindFinds) {
    TempDir dir;
    // beta.TXT separates the case-sensitive searches from the caseless one, and alphabet the exact
    // name from the substring.
    const std::vector<std::string> names = {"alpha.txt", "beta.TXT", "gamma.tar.gz", "alphabet", ".hidden.txt", "x"};
    for (int folder = 0; folder < 3; ++folder) {
        for (const std::string& name : names) dir.write("f" + std::to_string(folder) + "/g/" + name);
    }
    // A link to a folder whose own name ends in .txt: it has to be found by its name and not
    // entered, as find does by default.
    std::filesystem::create_symlink(dir.file("f0"), dir.file("f1/link.txt"));

    // The arguments go to find without a shell, so the wildcards reach it unexpanded. Splitting at
    // line ends works because no name here contains one, and the empty piece after the last line
    // is dropped.
    auto find = [&](const QStringList& test) {
        QProcess process;
        process.start("find", QStringList{QString::fromStdString(dir.path())} + test);
        EXPECT_TRUE(process.waitForFinished(30000));
        std::set<std::string> found;
        for (const QByteArray& line : process.readAllStandardOutput().split('\n'))
            if (!line.isEmpty()) found.insert(line.toStdString());
        return found;
    };
    SearchDescriptor byExtension = withExtension("txt");
    SearchDescriptor everything;
    // find knows nothing of packages, so each of these searches has to include their contents to
    // be comparable.
    everything.includePackageContents = true;
    byExtension.includePackageContents = true;
    SearchDescriptor exact = named(Option::Is{{"alphabet"}});
    exact.includePackageContents = true;
    SearchDescriptor substring = named(Option::Contains{{"pha"}, And});
    substring.includePackageContents = true;
    SearchDescriptor caseless = named(Option::EndsWith{{".txt"}, And}, false);
    caseless.includePackageContents = true;

    // find runs first, before any search has started threads.
    const std::vector<std::pair<SearchDescriptor, std::set<std::string>>> searches = {
        {everything, find({})},
        {byExtension, find({"-name", "?*.txt"})},
        {exact, find({"-name", "alphabet"})},
        {substring, find({"-name", "*pha*"})},
        {caseless, find({"-iname", "*.txt"})},
    };
    for (const auto& [criteria, found] : searches) EXPECT_EQ(run(dir.path(), criteria).hits(), found);
}
