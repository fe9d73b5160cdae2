#include "platform/CatalogSearch.h"

#include <sys/sysmacros.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/VolumeWalk.h"
#include "utilities/Walkers.h"

namespace tavrin {

namespace CatalogSearch {
namespace {

constexpr uint32_t knownOptions = SRCHFS_START | SRCHFS_MATCHPARTIALNAMES | SRCHFS_MATCHDIRS | SRCHFS_MATCHFILES |
                                  SRCHFS_SKIPINVISIBLE | SRCHFS_SKIPPACKAGES | SRCHFS_SKIPINAPPROPRIATE |
                                  SRCHFS_NEGATEPARAMS;
constexpr uint32_t returnableAttributes = ATTR_CMN_NAME | ATTR_CMN_FSID | ATTR_CMN_OBJID | ATTR_CMN_FNDRINFO;
// Marks a searchstate that begin() has filled in; the four token bytes follow it. A state without
// the mark is treated as having no session.
constexpr char stateMark[8] = {'t', 'v', 'r', 'n', 'w', 'a', 'l', 'k'};

struct Session {
    std::mutex mutex;
    std::unique_ptr<VolumeWalk> walk;
    fsid volume{};
    uint32_t token = 0;
    std::atomic<bool> ended{false};  // by endsearch: its object ids name nothing any more
    // The folder and name of each entry of the latest reply, by object index; they point into
    // the walk's listings, which stay until the next call.
    struct ReplyEntry {
        std::string_view directory;
        std::string_view name;
        bool isDirectory;
    };
    std::vector<ReplyEntry> reply;
};

struct Registry {
    std::mutex mutex;
    std::unordered_map<uint32_t, std::shared_ptr<Session>> sessions;
    uint32_t nextToken = 1;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

// As many walkers as processors this process may run on (taskset or a container narrow that), at
// most 8. A walk that runs ahead of its caller waits, so a paused search takes no processor time.
unsigned walkThreads() { return std::min(Walkers::usableProcessors(), 8u); }

int fail(int error) {
    errno = error;
    return -1;
}

std::optional<uint32_t> tokenIn(const searchstate* state) {
    if (std::memcmp(state->ss_union_flags, stateMark, sizeof stateMark) != 0) return std::nullopt;
    uint32_t token;
    // Copied bytewise, because the flags array need not be aligned for a 32-bit read.
    std::memcpy(&token, state->ss_union_flags + sizeof stateMark, sizeof token);
    return token;
}

// The shared pointer keeps the session alive for the caller even if endsearch() removes it from
// the registry meanwhile.
std::shared_ptr<Session> find(uint32_t token) {
    Registry& all = registry();
    std::lock_guard lock(all.mutex);
    auto found = all.sessions.find(token);
    return found == all.sessions.end() ? nullptr : found->second;
}

bool isWellFormed(const attrlist& list, uint32_t allowedCommon) {
    return list.bitmapcount == ATTR_BIT_MAP_COUNT && (list.commonattr & ~allowedCommon) == 0 && list.volattr == 0 &&
           list.dirattr == 0 && list.fileattr == 0 && list.forkattr == 0;
}

// The value of a packed name block: u32 size, then an attrreference counted from offset 4.
std::optional<std::string> packedName(const void* block, size_t size) {
    // Twelve bytes are the size field plus the 8-byte reference, the least a block can hold.
    if (!block || size < 12) return std::nullopt;
    const auto* bytes = static_cast<const unsigned char*>(block);
    attrreference reference;
    std::memcpy(&reference, bytes + 4, sizeof reference);
    if (reference.attr_length == 0) return std::string();
    if (reference.attr_dataoffset < 0) return std::nullopt;
    // For "ab" stored right behind the reference, the offset is 8, so the text starts at byte 12;
    // its length with the terminator is 3, and the block must be at least 15 bytes long.
    const size_t from = 4 + size_t(reference.attr_dataoffset);
    // Checking `from` first keeps the subtraction from wrapping below zero.
    if (from > size || reference.attr_length > size - from) return std::nullopt;
    const char* text = reinterpret_cast<const char*>(bytes + from);
    return std::string(text, strnlen(text, reference.attr_length));
}

// Rounds up to a multiple of 4: 26 becomes 28, and 28 stays 28.
size_t alignedTo4(size_t size) { return (size + 3) & ~size_t(3); }

// Size of an entry before its name text: the length field plus each requested attribute. Name and
// object id give 4 + 8 + 8 = 20. It must agree with what writeEntry() puts down.
size_t fixedSize(uint32_t attributes) {
    return 4 + ((attributes & ATTR_CMN_NAME) ? sizeof(attrreference) : 0) +
           ((attributes & ATTR_CMN_FSID) ? sizeof(fsid) : 0) + ((attributes & ATTR_CMN_OBJID) ? 8 : 0) +
           ((attributes & ATTR_CMN_FNDRINFO) ? 32 : 0);
}

void put(unsigned char*& at, const void* value, size_t size) {
    std::memcpy(at, value, size);
    at += size;
}

// Writes one entry at `at` (which has room for `size` bytes).
void writeEntry(unsigned char* entry, size_t size, uint32_t attributes, const VolumeWalk::Item& item,
                const fsid& volume, uint64_t objectId) {
    // The zeros serve as the name's terminator, the padding and the Finder info of an item that
    // has none.
    std::memset(entry, 0, size);
    unsigned char* at = entry;
    const uint32_t length = uint32_t(size);
    put(at, &length, sizeof length);
    const size_t nameAt = fixedSize(attributes);
    if (attributes & ATTR_CMN_NAME) {
        // The offset counts from the reference itself, which sits at byte 4: with name and object
        // id the text starts at 20, so the offset is 16.
        const attrreference reference{int32_t(nameAt - 4), uint32_t(item.name.size() + 1)};
        put(at, &reference, sizeof reference);
    }
    if (attributes & ATTR_CMN_FSID) put(at, &volume, sizeof volume);
    if (attributes & ATTR_CMN_OBJID) put(at, &objectId, sizeof objectId);
    if (attributes & ATTR_CMN_FNDRINFO) {
        if (item.finderInfo) std::memcpy(at, item.finderInfo->data(), 32);
        at += 32;
    }
    if (attributes & ATTR_CMN_NAME) std::memcpy(entry + nameAt, item.name.data(), item.name.size());
}

// How long a call holds its first match before it returns.
constexpr auto matchesHeldAtMost = std::chrono::milliseconds(5);

// A call also returns once its matches' paths come to this many bytes, so that the hits of a deep
// tree (paths of kilobytes each) reach the caller in pieces it lets go of while the next are
// made, not 500 at a time.
constexpr size_t pathBytesHeldAtMost = 64 * 1024;

int fill(Session& session, const fssearchblock& block, unsigned long& matches) {
    using Clock = std::chrono::steady_clock;
    VolumeWalk::Deadline deadline;
    if (block.timelimit.tv_sec > 0 || block.timelimit.tv_usec > 0)
        deadline = Clock::now() + std::chrono::seconds(block.timelimit.tv_sec) +
                   std::chrono::microseconds(block.timelimit.tv_usec);
    const uint32_t attributes = block.returnattrs->commonattr;
    auto* buffer = static_cast<unsigned char*>(block.returnbuffer);
    size_t used = 0;
    size_t pathBytes = 0;
    session.reply.clear();
    session.walk->releaseTaken();
    while (matches < block.maxmatches) {
        if (deadline && Clock::now() >= *deadline) break;
        VolumeWalk::Item item{};
        const VolumeWalk::Next next = session.walk->next(deadline, item);
        if (next == VolumeWalk::Next::exhausted) return 0;
        if (next == VolumeWalk::Next::timedOut) break;
        const size_t size =
            alignedTo4(fixedSize(attributes) + ((attributes & ATTR_CMN_NAME) ? item.name.size() + 1 : 0));
        if (size > block.returnbuffersize - used) {
            if (matches == 0) return fail(ENOBUFS);
            break;
        }
        const uint64_t objectId = uint64_t(session.token) << 32 | uint64_t(session.reply.size());
        writeEntry(buffer + used, size, attributes, item, session.volume, objectId);
        session.reply.push_back({item.directory, item.name, item.isDirectory});
        used += size;
        // A call returns its matches soon after the first, so that hits in a large tree with few
        // of them are not held until the time limit or the 500th.
        if (matches++ == 0) {
            const auto soon = Clock::now() + matchesHeldAtMost;
            if (!deadline || soon < *deadline) deadline = soon;
        }
        session.walk->advance();
        pathBytes += item.directory.size() + 1 + item.name.size();
        if (pathBytes >= pathBytesHeldAtMost) break;
    }
    return fail(EAGAIN);
}

std::shared_ptr<Session> begin(const char* path, const fssearchblock& block, uint32_t options, searchstate* state,
                               std::error_code& error) {
    // Starting again on a state that still carries a session ends that session first.
    endsearch(state);
    // Without a search attribute, a value in the first block still narrows the walk to names
    // containing it, which every name ending in it (an extension) does.
    const bool byName = block.searchattrs.commonattr & ATTR_CMN_NAME;
    std::string value;
    if (byName || block.searchparams1) {
        auto packed = packedName(block.searchparams1, block.sizeofsearchparams1);
        if (!packed) {
            error = std::make_error_code(std::errc::invalid_argument);
            return nullptr;
        }
        value = *packed;
    }
    // A whole-name match applies only to a search by name without SRCHFS_MATCHPARTIALNAMES; the
    // narrowing value must always match in part.
    const bool partial = !byName || (options & SRCHFS_MATCHPARTIALNAMES);
    WalkFilter filter(options, value, partial, block.returnattrs->commonattr & ATTR_CMN_FNDRINFO);
    auto walk = VolumeWalk::start(path, std::move(filter), walkThreads(), error);
    if (!walk) return nullptr;

    auto session = std::make_shared<Session>();
    session->volume = fsid{{int32_t(major(walk->device())), int32_t(minor(walk->device()))}};
    session->walk = std::move(walk);
    Registry& all = registry();
    {
        std::lock_guard lock(all.mutex);
        session->token = all.nextToken++;
        // After the counter wraps, 0 is skipped, so no session gets the token a new Session starts
        // with.
        if (all.nextToken == 0) all.nextToken = 1;
        all.sessions[session->token] = session;
    }
    // Written only after registration, so a failed start leaves no token behind in the state.
    std::memcpy(state->ss_union_flags, stateMark, sizeof stateMark);
    std::memcpy(state->ss_union_flags + sizeof stateMark, &session->token, sizeof session->token);
    return session;
}

}  // namespace

int searchfs(const char* path, fssearchblock* searchblock, unsigned long* nummatches, uint32_t scriptcode,
             uint32_t options, searchstate* state) {
    // Cleared before any check, so a failed call does not leave an old count behind.
    if (nummatches) *nummatches = 0;
    if (!path || !searchblock || !nummatches || !state) return fail(EFAULT);
    const fssearchblock& block = *searchblock;
    if (!block.returnattrs || !block.returnbuffer || block.maxmatches == 0 || (options & ~knownOptions) != 0 ||
        !isWellFormed(*block.returnattrs, returnableAttributes) || !isWellFormed(block.searchattrs, ATTR_CMN_NAME))
        return fail(EINVAL);

    std::shared_ptr<Session> session;
    if (options & SRCHFS_START) {
        std::error_code error;
        session = begin(path, block, options, state, error);
        if (!session) return fail(error.value());
    } else {
        const auto token = tokenIn(state);
        session = token ? find(*token) : nullptr;
        if (!session) return fail(EINVAL);
    }
    // Declared after `session`, so the mutex is unlocked before this call's reference to the
    // session is dropped.
    std::lock_guard lock(session->mutex);
    return fill(*session, block, *nummatches);
}

namespace {

// The session whose reply this thread holds (ReplyLookup), locked by it; null when none.
thread_local Session* heldReply = nullptr;

int pathInReply(const Session& session, char* buffer, size_t size, const fsid* volume, uint64_t objectId,
                bool* isDirectory);

}  // namespace

ReplyLookup::ReplyLookup(const searchstate* state) : outer_(heldReply) {
    const auto token = state ? tokenIn(state) : std::nullopt;
    std::shared_ptr<Session> session = token ? find(*token) : nullptr;
    if (!session) return;
    session->mutex.lock();
    heldReply = session.get();
    session_ = std::move(session);
}

ReplyLookup::~ReplyLookup() {
    if (!session_) return;
    heldReply = static_cast<Session*>(const_cast<void*>(outer_));
    static_cast<Session*>(session_.get())->mutex.unlock();
}

int fsgetpath(char* buffer, size_t size, const fsid* volume, uint64_t objectId, bool* isDirectory) {
    if (!buffer || !volume) return fail(EFAULT);
    if (heldReply && heldReply->token == uint32_t(objectId >> 32) && !heldReply->ended.load(std::memory_order_relaxed))
        return pathInReply(*heldReply, buffer, size, volume, objectId, isDirectory);
    const std::shared_ptr<Session> session = find(uint32_t(objectId >> 32));
    if (!session) return fail(ENOENT);
    std::lock_guard lock(session->mutex);
    return pathInReply(*session, buffer, size, volume, objectId, isDirectory);
}

namespace {

int pathInReply(const Session& session, char* buffer, size_t size, const fsid* volume, uint64_t objectId,
                bool* isDirectory) {
    const size_t index = size_t(objectId & 0xffffffffu);
    if (std::memcmp(volume, &session.volume, sizeof(fsid)) != 0 || index >= session.reply.size()) return fail(ENOENT);
    // Joined straight into the caller's buffer, as VolumeWalk::joined joins them: a search with
    // many hits asks this once for each.
    const Session::ReplyEntry& entry = session.reply[index];
    const bool slash = !entry.directory.empty() && entry.directory.back() != '/';
    const size_t length = entry.directory.size() + (slash ? 1 : 0) + entry.name.size();
    if (length + 1 > size) return fail(ENAMETOOLONG);
    if (isDirectory) *isDirectory = entry.isDirectory;
    char* at = buffer;
    std::memcpy(at, entry.directory.data(), entry.directory.size());
    at += entry.directory.size();
    if (slash) *at++ = '/';
    std::memcpy(at, entry.name.data(), entry.name.size());
    at[entry.name.size()] = '\0';
    return int(length);
}

}  // namespace

void endsearch(searchstate* state) {
    if (!state) return;
    const auto token = tokenIn(state);
    if (!token) return;
    std::shared_ptr<Session> ended;
    {
        Registry& all = registry();
        std::lock_guard lock(all.mutex);
        auto found = all.sessions.find(*token);
        if (found != all.sessions.end()) {
            ended = std::move(found->second);
            ended->ended = true;
            all.sessions.erase(found);
        }
    }
    std::memset(state->ss_union_flags, 0, sizeof state->ss_union_flags);
    // The walk's workers stop and are joined here, outside the registry's lock.
}

}  // namespace CatalogSearch

}  // namespace tavrin
