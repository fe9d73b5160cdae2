/*
 * Runs searches over temporary trees and compares hits, batch sizes and errors with what was put
 * on disk. A shared helper packs the search value, calls searchfs until it reports the end,
 * decodes the returned entries and turns volume and object ids into paths through fsgetpath. The
 * searchstate carries a search from one call to the next, so it is zeroed before the first call
 * and handed to endsearch after the last. Tests that check a single call, a held reply or a
 * malformed block fill in the search block themselves.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/CatalogSearch.h"
#include "platform/ExtendedAttributes.h"
#include "support/DeepTree.h"
#include "support/ExfatVolume.h"
#include "support/LogCapture.h"
#include "support/PrivateMounts.h"
#include "support/TempDir.h"
#include "support/WithoutFileAccessOverride.h"

using namespace tavrin;

using namespace CatalogSearch;

namespace {

struct Hit {
    std::string name;
    std::string path;
    // Byte 8 of the item's Finder info, or 0 when the search did not ask for that attribute.
    unsigned char finderFlagsHigh;
};

// What a whole search gave. Hits from all its calls are joined in order, while `batches` keeps the
// count of each call that succeeded or asked to be called again. `error` stays 0 unless a call
// failed for good, and EAGAIN does not count as that.
struct SearchRun {
    std::vector<Hit> hits;
    std::vector<unsigned long> batches;
    int error = 0;
};

// Lays out a string as a search parameter: total size in bytes 0 to 3, the reference in bytes 4 to
// 11, then the text and its NUL. The offset counts from the reference itself, so 8 leads to byte 4
// + 8 = 12. For "abc" the block is 12 + 3 + 1 = 16 bytes and the reference says length 4.
std::vector<unsigned char> packed(const std::string& value) {
    std::vector<unsigned char> block(12 + value.size() + 1, 0);
    const uint32_t size = uint32_t(block.size());
    const attrreference reference{8, uint32_t(value.size() + 1)};
    std::memcpy(block.data(), &size, 4);
    std::memcpy(block.data() + 4, &reference, 8);
    std::memcpy(block.data() + 12, value.data(), value.size());
    return block;
}

// Runs a whole search the way a caller does: START first, again on EAGAIN, the paths looked up
// between calls.
SearchRun search(const std::string& root, uint32_t options, const std::string* name = nullptr, unsigned long maxMatches = 500,
                 bool finderInfo = false, bool byName = true, size_t bufferSize = 0, bool inLookup = false) {
    attrlist returned;
    returned.commonattr = ATTR_CMN_NAME | ATTR_CMN_FSID | ATTR_CMN_OBJID | (finderInfo ? ATTR_CMN_FNDRINFO : 0);
    // Unless a test sets a size, there are 304 bytes for each match asked for, 152000 for the
    // usual 500, so that short names reach `maxMatches` before the buffer is full.
    std::vector<unsigned char> buffer(bufferSize ? bufferSize : maxMatches * 304);
    std::vector<unsigned char> empty = packed("");
    // The block holds only raw pointers into `value`, `empty`, `buffer` and `returned`, so these
    // must outlive the loop and must not be resized inside it.
    std::vector<unsigned char> value = name ? packed(*name) : empty;
    fssearchblock block;
    block.returnattrs = &returned;
    block.returnbuffer = buffer.data();
    block.returnbuffersize = buffer.size();
    block.maxmatches = maxMatches;
    block.timelimit = {2, 0};
    block.searchparams1 = value.data();
    block.sizeofsearchparams1 = value.size();
    block.searchparams2 = empty.data();
    block.sizeofsearchparams2 = empty.size();
    if (name && byName) block.searchattrs.commonattr = ATTR_CMN_NAME;
    searchstate state;
    std::memset(&state, 0, sizeof state);

    SearchRun run;
    options |= SRCHFS_START;
    for (;;) {
        // A value no failing call may leave behind: the check below then shows that the call
        // itself set the count to 0.
        unsigned long matches = 99;
        const int result = searchfs(root.c_str(), &block, &matches, 0, options, &state);
        // Saved at once, since the lookups and allocations that follow may change errno.
        const int error = result == 0 ? 0 : errno;
        if (error != 0 && error != EAGAIN) {
            run.error = error;
            EXPECT_EQ(matches, 0u);
            break;
        }
        run.batches.push_back(matches);
        // Made anew after each call and destroyed at the end of the round, so it covers the
        // lookups for this reply and is gone before the next searchfs call.
        std::optional<ReplyLookup> lookup;
        if (inLookup) lookup.emplace(&state);
        const unsigned char* entry = buffer.data();
        for (unsigned long i = 0; i < matches; ++i) {
            // Fixed part of an entry: length at 0, name reference at 4, volume id at 12, object id
            // at 20, and Finder info from 28 if it was requested. The fields are copied out
            // because nothing promises that an entry is aligned for them.
            uint32_t length;
            attrreference nameReference;
            fsid volume;
            uint64_t objectId;
            std::memcpy(&length, entry, 4);
            std::memcpy(&nameReference, entry + 4, 8);
            std::memcpy(&volume, entry + 12, 8);
            std::memcpy(&objectId, entry + 20, 8);
            // The name's offset is relative to its reference at byte 4, and its length includes
            // the NUL, hence the minus one. The Finder flag byte is at 28 + 8 = 36.
            Hit hit{std::string(reinterpret_cast<const char*>(entry + 4 + nameReference.attr_dataoffset),
                                nameReference.attr_length - 1),
                    {},
                    finderInfo ? entry[28 + 8] : (unsigned char)0};
            std::vector<char> path(16 * 1024);  // paths may be longer than PATH_MAX
            EXPECT_GE(fsgetpath(path.data(), path.size(), &volume, objectId), 0) << hit.name;
            hit.path = path.data();
            run.hits.push_back(hit);
            // Entries vary in size with their names, so the next one is found by this entry's own
            // length.
            entry += length;
        }
        // The last call may carry hits too, so the end is acted on only after they have been read.
        if (result == 0) break;
        // With START still set the next call would begin a new search instead of going on from
        // `state`.
        options &= ~SRCHFS_START;
    }
    // Reached after a failure as well as after a complete search, so both end the state the same
    // way.
    endsearch(&state);
    return run;
}

// A set alone would hide an entry delivered twice, so its size is compared with the number of
// hits.
std::set<std::string> pathsOf(const SearchRun& run) {
    std::set<std::string> paths;
    for (const Hit& hit : run.hits) paths.insert(hit.path);
    EXPECT_EQ(paths.size(), run.hits.size()) << "an entry came twice";
    return paths;
}

constexpr uint32_t everything = SRCHFS_MATCHDIRS | SRCHFS_MATCHFILES;

}  // namespace

TEST(CatalogSearch, HandsBackEveryEntryInBatchesUntilDone) {
    TempDir dir;
    // The starting folder is itself a hit, so it belongs to the expected paths here and in the
    // tests below.
    std::set<std::string> expected = {dir.path()};
    for (int folder = 0; folder < 7; ++folder) {
        const std::string sub = "f" + std::to_string(folder);
        expected.insert(dir.mkdir(sub));
        for (int file = 0; file < 190; ++file) expected.insert(dir.write(sub + "/n" + std::to_string(file)));
    }
    // The tree has 1 + 7 + 7 * 190 = 1338 entries, so at 500 a call at least three calls are
    // needed.
    const SearchRun run = search(dir.path(), everything, nullptr, 500);
    EXPECT_EQ(run.error, 0);
    EXPECT_EQ(pathsOf(run), expected);
    ASSERT_GE(run.batches.size(), 3u);
    // Leaves out the last batch, which holds just the remainder.
    for (size_t i = 0; i + 1 < run.batches.size(); ++i) EXPECT_LE(run.batches[i], 500u);
    EXPECT_EQ(run.batches.front(), 500u);
}

// Hits with long paths come back in several calls, each holding some tens of KB of paths at most
// rather than as many as the caller asked for.
TEST(CatalogSearch, HitsWithLongPathsComeBackInSeveralCalls) {
    TempDir dir;
    std::set<std::string> expected = {dir.path()};
    std::string folder;
    // Ten nested names of 200 bytes and nine slashes make 2009 bytes below the temporary folder,
    // which gives each file at the bottom its long path.
    for (int level = 0; level < 10; ++level) {
        folder += (level ? "/" : "") + std::string(200, char('a' + level));
        expected.insert(dir.mkdir(folder));
    }
    for (int file = 0; file < 120; ++file) expected.insert(dir.write(folder + "/f" + std::to_string(file)));
    const SearchRun run = search(dir.path(), everything, nullptr, 500);
    EXPECT_EQ(run.error, 0);
    EXPECT_EQ(pathsOf(run), expected);
    // 120 paths of about 2 KB: one call could hold them all.
    EXPECT_GE(run.batches.size(), 3u);
    // With 131 entries in all, a limit of 40 shows that the calls stopped far short of the 500
    // asked for.
    for (unsigned long batch : run.batches) EXPECT_LE(batch, 40u);
}

// Folders share their path's bytes with the first folder found below them: every other folder,
// at every depth, and every file beside them must still come back with its own whole path.
TEST(CatalogSearch, HandsBackTheWholePathOfEveryItemOfABranchingTree) {
    TempDir dir;
    std::set<std::string> expected = {dir.path()};
    // Paths are relative to the temporary folder and the empty one stands for the folder itself,
    // which is why no slash is added after it. The four rounds make 3 + 9 + 27 + 81 = 120 folders
    // with one file each.
    std::vector<std::string> level = {""};
    for (int depth = 0; depth < 4; ++depth) {
        std::vector<std::string> below;
        for (const std::string& above : level) {
            for (const char* name : {"a", "longer-name", "b"}) {
                const std::string sub = above + (above.empty() ? "" : "/") + name;
                expected.insert(dir.mkdir(sub));
                expected.insert(dir.write(sub + "/file-" + name));
                below.push_back(sub);
            }
        }
        level = below;
    }
    const SearchRun run = search(dir.path(), everything);
    EXPECT_EQ(run.error, 0);
    EXPECT_EQ(pathsOf(run), expected);
}

// A reply held for this thread's lookups answers as the search does without it, and only for
// a search still under way.
TEST(CatalogSearch, AHeldReplyAnswersAsTheSearchDoes) {
    TempDir dir;
    // 700 files in three folders exceed one batch of 500, so the held run has to replace its reply
    // between calls.
    for (int file = 0; file < 700; ++file) dir.write("d" + std::to_string(file % 3) + "/n" + std::to_string(file));
    const SearchRun plain = search(dir.path(), everything, nullptr, 500);
    const SearchRun held = search(dir.path(), everything, nullptr, 500, false, true, 0, true);
    EXPECT_EQ(held.error, 0);
    EXPECT_EQ(pathsOf(held), pathsOf(plain));

    // A lookup may be made from no state or from one that never began a search. Both stay alive to
    // the end of the test, so the checks below also show that they do not disturb a real one.
    const ReplyLookup nothing(nullptr);
    searchstate blank{};
    const ReplyLookup none(&blank);
    attrlist returned;
    returned.commonattr = ATTR_CMN_NAME | ATTR_CMN_FSID | ATTR_CMN_OBJID;
    std::vector<unsigned char> buffer(500 * 304);
    fssearchblock block;
    block.returnattrs = &returned;
    block.returnbuffer = buffer.data();
    block.returnbuffersize = buffer.size();
    block.maxmatches = 10;
    searchstate state{};
    unsigned long matches = 0;
    // Ten matches cannot cover the tree, so -1 with EAGAIN is the expected outcome: a full batch
    // with the search still open.
    ASSERT_EQ(searchfs(dir.path().c_str(), &block, &matches, 0, everything | SRCHFS_START, &state), -1);
    ASSERT_EQ(errno, EAGAIN);
    fsid volume;
    uint64_t objectId;
    // The first entry in the reply is the starting folder, as the path length checked below
    // confirms.
    std::memcpy(&volume, buffer.data() + 12, 8);
    std::memcpy(&objectId, buffer.data() + 20, 8);
    char path[PATH_MAX];
    {
        const ReplyLookup lookup(&state);
        // On success the result is the length of the path without its NUL.
        EXPECT_EQ(fsgetpath(path, sizeof path, &volume, objectId), int(dir.path().size()));
        // Four bytes cannot hold the path, and the lookup must say so rather than cut it short.
        EXPECT_EQ(fsgetpath(path, 4, &volume, objectId), -1);
        EXPECT_EQ(errno, ENAMETOOLONG);
        // Ends the search while the lookup still exists: from here on it must find nothing instead
        // of answering from a reply that is gone.
        endsearch(&state);
        EXPECT_EQ(fsgetpath(path, sizeof path, &volume, objectId), -1);
        EXPECT_EQ(errno, ENOENT);
    }
    EXPECT_EQ(fsgetpath(path, sizeof path, &volume, objectId), -1);
}

TEST(CatalogSearch, AFullBufferEndsACallAndTheNextGoesOnFromThere) {
    TempDir dir;
    std::set<std::string> expected = {dir.path()};
    // An entry is 28 fixed bytes, the name and a NUL: for a three-digit number 28 + 203 + 1 = 232.
    // The buffer of 1028 bytes therefore cannot take five of them.
    for (int file = 0; file < 300; ++file) expected.insert(dir.write(std::to_string(file) + std::string(200, 'n')));
    // Room for four entries of these names (232 bytes each) and the root's a call, far fewer than
    // `maxmatches`.
    const SearchRun run = search(dir.path(), everything, nullptr, 500, false, true, 4 * 232 + 100);
    EXPECT_EQ(run.error, 0);
    EXPECT_EQ(pathsOf(run), expected);
    for (unsigned long batch : run.batches) EXPECT_LE(batch, 5u);
}

TEST(CatalogSearch, NeverFollowsLinksAndKeepsOddNames) {
    TempDir outside;
    outside.write("secret/inside.txt");
    TempDir dir;
    dir.write("plain.txt");
    // The link must be a hit under its own name, while the file behind it must not appear.
    std::filesystem::create_directory_symlink(outside.file("secret"), dir.file("link"));
    // These bytes are not valid UTF-8, and the path has to come back with them unchanged.
    const std::string odd = dir.write(std::string("bad\xff\xfe name.txt"));
    dir.write("z/after.txt");

    const std::set<std::string> paths = pathsOf(search(dir.path(), everything));
    EXPECT_EQ(paths, (std::set<std::string>{dir.path(), dir.file("plain.txt"), dir.file("link"), odd, dir.file("z"),
                                            dir.file("z/after.txt")}));
    // A linked starting folder is searched, under the path it was given by.
    EXPECT_EQ(pathsOf(search(dir.file("link"), everything)),
              (std::set<std::string>{dir.file("link"), dir.file("link/inside.txt")}));
}

// A mount point is found but not entered, a bind mount of a folder above it too: that one has the
// same device, and entering it would lead the search round again.
TEST(CatalogSearch, FindsMountPointsWithoutEnteringThem) {
    PrivateMounts mounts;
    if (!mounts.usable()) GTEST_SKIP() << "needs CAP_SYS_ADMIN for a private bind mount";
    TempDir dir;
    dir.write("a/file.txt");
    dir.mkdir("a/again");
    // Declared after `dir`, so it is destroyed first, before the folder it is mounted in.
    const BindMount loop(dir.path(), dir.file("a/again"));
    ASSERT_TRUE(loop.mounted());

    EXPECT_EQ(pathsOf(search(dir.path(), everything)),
              (std::set<std::string>{dir.path(), dir.file("a"), dir.file("a/file.txt"), dir.file("a/again")}));
}

TEST(CatalogSearch, NameFilterIsLooseButNarrows) {
    TempDir dir;
    // The last literal is split because "\xffabc" would be read as one long hex escape, a, b and c
    // being hex digits.
    for (const char* name : {"abc", "xABCx", "ab", "caf\xc3\xa9", "other", "\xff"
                                                                           "abc"}) dir.write(name);
    const std::string value = "abc";
    std::set<std::string> names;
    // The loop keeps the whole temporary SearchRun alive, since `hits` is a member of it.
    for (const Hit& hit : search(dir.path(), everything | SRCHFS_MATCHPARTIALNAMES, &value).hits) names.insert(hit.name);
    // Case is ignored and names the walk cannot judge are left to the caller.
    EXPECT_EQ(names, (std::set<std::string>{"abc", "xABCx", "caf\xc3\xa9", "\xff"
                                                                           "abc"}));

    names.clear();
    for (const Hit& hit : search(dir.path(), everything | SRCHFS_MATCHPARTIALNAMES | SRCHFS_NEGATEPARAMS, &value).hits)
        names.insert(hit.name);
    // Six files and the starting folder.
    EXPECT_EQ(names.size(), 7u) << "a negated value filters nothing";

    // Without a search attribute a value still narrows, to names containing it.
    dir.write("notes.txt");
    const std::string extension = "txt";
    std::set<std::string> unnamed;
    // With `byName` off the value is passed but no search attribute names it. "abc" and "xABCx"
    // now drop out, while the two names with bytes outside ASCII are still left to the caller.
    for (const Hit& hit : search(dir.path(), everything, &extension, 500, false, false).hits) unnamed.insert(hit.name);
    EXPECT_EQ(unnamed, (std::set<std::string>{"notes.txt", "caf\xc3\xa9", "\xff"
                                                                          "abc"}));
}

TEST(CatalogSearch, SkipsInvisibleItemsAndPackageContents) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    dir.write(".dotted/inside");
    const std::string flagged = dir.write("flagged/inside");
    QByteArray invisible(32, '\0');
    // Byte 8 of the 32 bytes of Finder info carries the flags tested here: 0x40 for invisible,
    // 0x20 further down for a bundle.
    invisible[8] = char(0x40);
    ExtendedAttributes::set(dir.file("flagged"), ExtendedAttributes::finderInfo, invisible);
    // A package by its name alone, without any Finder info, whereas "Bundled" is one only by its
    // flag.
    dir.write("Tool.app/Contents/binary");
    QByteArray bundle(32, '\0');
    bundle[8] = char(0x20);
    dir.write("Bundled/inner");
    ExtendedAttributes::set(dir.file("Bundled"), ExtendedAttributes::finderInfo, bundle);

    // Skipping invisible items must not hide package contents: the two options work independently,
    // and the next search tries the other one by itself.
    const std::set<std::string> visible = pathsOf(search(dir.path(), everything | SRCHFS_SKIPINVISIBLE));
    EXPECT_EQ(visible, (std::set<std::string>{dir.path(), dir.file("Tool.app"), dir.file("Tool.app/Contents"),
                                              dir.file("Tool.app/Contents/binary"), dir.file("Bundled"),
                                              dir.file("Bundled/inner")}));

    const SearchRun outsidePackages = search(dir.path(), everything | SRCHFS_SKIPPACKAGES, nullptr, 500, true);
    const std::set<std::string> paths = pathsOf(outsidePackages);
    EXPECT_TRUE(paths.count(dir.file("Tool.app")) && paths.count(dir.file("Bundled")));
    EXPECT_FALSE(paths.count(dir.file("Tool.app/Contents")) || paths.count(dir.file("Bundled/inner")));
    EXPECT_TRUE(paths.count(dir.file(".dotted/inside")));
    // The flag byte reports what is stored, so ".dotted", invisible by name only, has 0.
    for (const Hit& hit : outsidePackages.hits) {
        EXPECT_EQ(hit.finderFlagsHigh, hit.name == "flagged" ? 0x40 : hit.name == "Bundled" ? 0x20
                                                                                            : 0)
            << hit.name;
    }

    // Folders that are no hits are entered or not by the flags read once they are open: the same
    // folders as above are left out.
    // So is one whose bundle flag sits among more attribute names than a listing holds at once.
    dir.write("Crowded/inner");
    for (int i = 0; i < 40; ++i)
        ExtendedAttributes::set(dir.file("Crowded"), "other attribute with a long name " + std::to_string(i), "x");
    ExtendedAttributes::set(dir.file("Crowded"), ExtendedAttributes::finderInfo, bundle);
    // Names no folder here has, so the folders on the way are not hits and only their contents
    // could match.
    const std::string inside = "inside", inner = "inner", binary = "binary";
    EXPECT_TRUE(search(dir.path(), everything | SRCHFS_SKIPINVISIBLE, &inside).hits.empty());
    EXPECT_TRUE(search(dir.path(), everything | SRCHFS_SKIPPACKAGES, &inner).hits.empty());
    EXPECT_TRUE(search(dir.path(), everything | SRCHFS_SKIPPACKAGES, &binary).hits.empty());
    // The two are "Bundled/inner" and "Crowded/inner": a bundle flag does not keep this search
    // out.
    EXPECT_EQ(search(dir.path(), everything | SRCHFS_SKIPINVISIBLE, &inner).hits.size(), 2u);

    // Below an invisible folder there is nothing visible to find.
    EXPECT_TRUE(search(dir.file(".dotted/inside"), everything | SRCHFS_SKIPINVISIBLE).hits.empty());
    // A package given as the starting point is returned itself but still not entered.
    EXPECT_EQ(search(dir.file("Tool.app"), everything | SRCHFS_SKIPPACKAGES).hits.size(), 1u);
}

TEST(CatalogSearch, ReportsWhatStopsASearch) {
    TempDir dir;
    EXPECT_EQ(search(dir.file("missing"), everything).error, ENOENT);
    EXPECT_EQ(search("/proc", everything).error, ENOTSUP);
    {
        // Lasts to the end of this block, so only the locked folder is tried with the override
        // dropped.
        WithoutFileAccessOverride asOrdinaryUser;
        const std::string locked = dir.mkdir("locked");
        ::chmod(locked.c_str(), 0);
        // A user may still be able to open the folder in spite of its mode, and then there is no
        // EACCES to expect.
        if (!canOpenFolder(locked)) {
            EXPECT_EQ(search(locked, everything).error, EACCES);
        }
    }

    attrlist returned;
    returned.commonattr = ATTR_CMN_NAME;
    std::vector<unsigned char> buffer(1000);
    fssearchblock block;
    block.returnattrs = &returned;
    block.returnbuffer = buffer.data();
    block.returnbuffersize = buffer.size();
    block.maxmatches = 10;
    searchstate state;
    std::memset(&state, 0, sizeof state);
    // Not zero beforehand, so the check below shows that the refused call reset it.
    unsigned long matches = 7;
    EXPECT_EQ(searchfs(dir.path().c_str(), &block, &matches, 0, everything, &state), -1);
    EXPECT_EQ(errno, EINVAL) << "no search under way without SRCHFS_START";
    EXPECT_EQ(matches, 0u);

    // A name block whose reference points past its end is refused rather than read.
    std::vector<unsigned char> broken = packed("abc");
    // Counted from byte 4, an offset of 1000 lies far outside the 16-byte block made for "abc".
    const attrreference beyond{1000, 4};
    std::memcpy(broken.data() + 4, &beyond, sizeof beyond);
    block.searchparams1 = broken.data();
    block.sizeofsearchparams1 = broken.size();
    // Makes the first parameter block count as a name, so that its reference has to be checked.
    block.searchattrs.commonattr = ATTR_CMN_NAME;
    EXPECT_EQ(searchfs(dir.path().c_str(), &block, &matches, 0, everything | SRCHFS_START, &state), -1);
    EXPECT_EQ(errno, EINVAL);
}

TEST(CatalogSearch, FindsHitsDeeperThanPathMax) {
    TempDir dir;
    DeepTree tree(dir.path(), 26, 200);
    ASSERT_EQ(tree.levels(), 26);
    ASSERT_TRUE(tree.write(25, "deepest-hit.txt", "x"));
    ASSERT_TRUE(tree.write(3, "shallow-hit.txt", "x"));
    // An invisible flag at the deepest level is read there too.
    const FileDescriptor hidden = tree.write(25, "hidden-hit.txt", "x");
    unsigned char info[32] = {};
    info[8] = 0x40;
    // False where the file system takes no user attributes. The hit itself is still expected then,
    // and only the check for skipping it is left out.
    const bool flagged = fsetxattr(hidden.get(), "user.com.apple.FinderInfo", info, sizeof info, 0) == 0;

    const std::string value = "-hit.txt";
    LogCapture log;
    const SearchRun run = search(tree.path(0), everything | SRCHFS_MATCHPARTIALNAMES, &value);
    EXPECT_EQ(run.error, 0);
    const std::set<std::string> expected = {tree.path(3) + "/shallow-hit.txt", tree.path(25) + "/deepest-hit.txt",
                                            tree.path(25) + "/hidden-hit.txt"};
    EXPECT_EQ(pathsOf(run), expected);
    if (flagged) {
        const SearchRun visible =
            search(tree.path(0), everything | SRCHFS_MATCHPARTIALNAMES | SRCHFS_SKIPINVISIBLE, &value);
        EXPECT_EQ(pathsOf(visible),
                  (std::set<std::string>{tree.path(3) + "/shallow-hit.txt", tree.path(25) + "/deepest-hit.txt"}));
    }
    // Depth alone must not make the search report a folder as passed over.
    EXPECT_FALSE(log.contains("could not be read"));
}

TEST(CatalogSearch, LogsWhatItPassedOverOnceForTheWholeSearch) {
    TempDir dir;
    const std::string readable = dir.write("readable/file");
    for (const char* locked : {"locked1", "locked2", "readable/locked3"}) {
        // The file goes in before the folder is locked, as it could not be created afterwards
        // without the override.
        dir.write(std::string(locked) + "/hidden");
        ::chmod(dir.file(locked).c_str(), 0);
    }
    WithoutFileAccessOverride asOrdinaryUser;
    if (canOpenFolder(dir.file("locked1"))) GTEST_SKIP() << "this user reads every folder";

    LogCapture log;
    const SearchRun run = search(dir.path(), everything);
    EXPECT_EQ(run.error, 0);
    EXPECT_EQ(pathsOf(run).count(readable), 1u);
    // One line covers three folders at two depths. The text ends after the starting folder's slash
    // because which locked folder is met first is not fixed.
    EXPECT_EQ(log.count("the search passed over what could not be read. root=" + dir.path() +
                        " count=3 first=" + dir.path() + "/"),
              1u);
    // Also rules out a separate message for each folder beside the summary.
    EXPECT_EQ(log.count("could not be read"), 1u);
}

// On a Mac's exFAT disk the Finder flags are in the "._" file beside each item: an invisible one
// is passed over, a bundle's contents are not entered, and the "._" files themselves are no hits.
TEST(CatalogSearch, ReadsFinderFlagsFromAppleDoubleFilesOnExfat) {
    TempDir dir;
    const ExfatVolume volume(dir);
    if (!volume.usable()) GTEST_SKIP() << volume.reason();
    std::filesystem::create_directories(volume.file("flagged/deeper"));
    std::filesystem::create_directories(volume.file("Bundled/inner"));
    std::filesystem::create_directories(volume.file("plain/hidden file"));
    QByteArray invisible(32, '\0');
    invisible[8] = char(0x40);
    QByteArray bundle(32, '\0');
    bundle[8] = char(0x20);
    ExtendedAttributes::set(volume.file("flagged"), ExtendedAttributes::finderInfo, invisible);
    ExtendedAttributes::set(volume.file("plain/hidden file"), ExtendedAttributes::finderInfo, invisible);
    ExtendedAttributes::set(volume.file("Bundled"), ExtendedAttributes::finderInfo, bundle);
    // Without this file the flags would be stored some other way and the searches below would not
    // test reading it.
    ASSERT_TRUE(std::filesystem::exists(volume.file("._flagged"))) << "the flags are kept beside the item";

    // "flagged/deeper" carries no flag of its own and is missing because its parent is not
    // entered. "Bundled/inner" stays, since packages are not skipped here.
    EXPECT_EQ(pathsOf(search(volume.path(), everything | SRCHFS_SKIPINVISIBLE)),
              (std::set<std::string>{volume.path(), volume.file("plain"), volume.file("Bundled"),
                                     volume.file("Bundled/inner")}));
    EXPECT_EQ(pathsOf(search(volume.path(), everything | SRCHFS_SKIPPACKAGES)),
              (std::set<std::string>{volume.path(), volume.file("plain"), volume.file("plain/hidden file"),
                                     volume.file("flagged"), volume.file("flagged/deeper"), volume.file("Bundled")}));
    // A folder above the start is read by its path.
    EXPECT_TRUE(search(volume.file("flagged/deeper"), everything | SRCHFS_SKIPINVISIBLE).hits.empty());
    // The flags returned with the hits must come from the same files, with 0 for items that have
    // none set.
    for (const Hit& hit : search(volume.path(), everything, nullptr, 500, true).hits)
        EXPECT_EQ(hit.finderFlagsHigh, hit.name == "flagged" || hit.name == "hidden file" ? 0x40 : hit.name == "Bundled" ? 0x20
                                                                                                                         : 0)
            << hit.name;
}
