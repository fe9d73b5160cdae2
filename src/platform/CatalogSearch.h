#pragma once

#include <sys/time.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tavrin {

// A catalog search of a volume, called again and again until it is done, each call handing back
// at most `maxmatches` entries or what it found within `timelimit`. Linux has no such call; this
// one walks the folder tree below the given path with getdents64, reading the file type from the
// directory entry, never following a symbolic link, never leaving the starting device, and
// refusing pseudo file systems (proc, sysfs, ...) with ENOTSUP.
//
// Request and reply keep the layout callers of such a search expect (little-endian, as the host):
// parameter blocks of packed names, attribute bitmaps, and result entries of
//   [u32 entry length][attrreference of the name][fsid][u64 object id][32 bytes Finder info]
//   [name bytes, NUL-terminated], each attribute only when it was asked for, entries 4-aligned.
namespace CatalogSearch {

// Option bits.
inline constexpr uint32_t SRCHFS_START = 0x00000001;
inline constexpr uint32_t SRCHFS_MATCHPARTIALNAMES = 0x00000002;
inline constexpr uint32_t SRCHFS_MATCHDIRS = 0x00000004;
inline constexpr uint32_t SRCHFS_MATCHFILES = 0x00000008;
inline constexpr uint32_t SRCHFS_SKIPINVISIBLE = 0x00000020;
inline constexpr uint32_t SRCHFS_SKIPPACKAGES = 0x00000040;
inline constexpr uint32_t SRCHFS_SKIPINAPPROPRIATE = 0x00000080;
inline constexpr uint32_t SRCHFS_NEGATEPARAMS = 0x80000000;

// Common attributes.
inline constexpr uint32_t ATTR_CMN_NAME = 0x00000001;
inline constexpr uint32_t ATTR_CMN_FSID = 0x00000004;
inline constexpr uint32_t ATTR_CMN_OBJID = 0x00000020;
inline constexpr uint32_t ATTR_CMN_FNDRINFO = 0x00004000;

inline constexpr uint16_t ATTR_BIT_MAP_COUNT = 5;

struct attrlist {
    uint16_t bitmapcount = ATTR_BIT_MAP_COUNT;
    uint16_t reserved = 0;
    uint32_t commonattr = 0;
    uint32_t volattr = 0;
    uint32_t dirattr = 0;
    uint32_t fileattr = 0;
    uint32_t forkattr = 0;
};

// Where an attribute's variable-length data lies, counted from the reference itself.
struct attrreference {
    int32_t attr_dataoffset;
    uint32_t attr_length;
};

// The volume: the device's major and minor number.
struct fsid {
    int32_t val[2];
};

struct fssearchblock {
    attrlist* returnattrs = nullptr;
    void* returnbuffer = nullptr;
    size_t returnbuffersize = 0;
    unsigned long maxmatches = 0;
    timeval timelimit{};  // zero: no limit
    void* searchparams1 = nullptr;
    size_t sizeofsearchparams1 = 0;
    void* searchparams2 = nullptr;
    size_t sizeofsearchparams2 = 0;
    attrlist searchattrs;
};

// Zero-filled by the caller before the first call; only the search writes it afterwards.
struct searchstate {
    alignas(8) unsigned char ss_union_flags[556];
};

// With ATTR_CMN_NAME among the search attributes, the first parameter block is a packed name
// (u32 size, attrreference, the name's UTF-8 bytes): names containing it (partial) or equal to
// it are returned. The comparison is loose, never stricter than a caller's own later test: ASCII
// is compared without case, and a name or value with other characters always passes. An empty
// value and a negated one (the walk cannot tell a sure match) filter nothing. Without any search
// attribute, a value in the first block narrows the same loose way to names containing it.
// SRCHFS_SKIPINVISIBLE leaves out items whose name begins with "." or whose Finder flags say
// invisible, with their contents; SRCHFS_SKIPPACKAGES leaves out what lies inside a package (a
// folder with the has-bundle flag or a package extension). Both also look at the folders above
// the starting path. SRCHFS_SKIPINAPPROPRIATE changes nothing here.
//
// Answers 0 when the walk is done, -1 with errno EAGAIN when `maxmatches`, `timelimit` or the
// buffer stopped it and more may follow, -1 with another errno on failure (the starting folder
// cannot be read, a malformed request, no search under way without SRCHFS_START, no thread to
// walk with). `nummatches`
// is set in every case. Unreadable folders below the start are passed over.
int searchfs(const char* path, fssearchblock* searchblock, unsigned long* nummatches, uint32_t scriptcode,
             uint32_t options, searchstate* state);

// The full path of an entry returned by the latest call of a search that is still under way
// (object ids are handles into that call's reply, so hard links give each its own path). Writes
// the NUL-terminated path and answers its length, or -1 with errno (ENOENT, ENAMETOOLONG).
// `isDirectory`, when given, receives whether the walk found a folder there, so that a caller
// need not look at the disk again.
int fsgetpath(char* buffer, size_t size, const fsid* volume, uint64_t objectId, bool* isDirectory = nullptr);

// Ends the search held in `state` and frees what it holds; a state without a search is left alone.
void endsearch(searchstate* state);

// Holds the latest reply of the search in `state` for the lookups of the thread that makes it:
// while it lives, `fsgetpath` on that thread answers for that reply's entries without a lock or a
// search through the searches under way (a search with many hits asks once for each). It takes
// the search's own lock for its life, so the search is not called again until it ends. A state
// without a search holds nothing, and `fsgetpath` answers as it always does.
class ReplyLookup {
public:
    explicit ReplyLookup(const searchstate* state);
    ~ReplyLookup();
    ReplyLookup(const ReplyLookup&) = delete;
    ReplyLookup& operator=(const ReplyLookup&) = delete;

private:
    std::shared_ptr<void> session_;
    const void* outer_;  // the lookup this one stands in for on this thread, if any
};

}  // namespace CatalogSearch

}  // namespace tavrin
