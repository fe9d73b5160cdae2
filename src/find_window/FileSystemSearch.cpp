#include "find_window/FileSystemSearch.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <iostream>

#include "find_window/NameText.h"
#include "find_window/SearchRequest.h"
#include "formats/FinderInfo.h"
#include "platform/Log.h"
#include "platform/PackageExtensions.h"
#include "files/FileSystems.h"

namespace tavrin::find {

namespace {

constexpr size_t fixedEntrySize = 28;  // length, name reference, volume id, object id

struct Entry {
    std::string_view name;
    CatalogSearch::fsid volume;
    uint64_t objectId;
    const unsigned char* finderInfo;  // 32 bytes, or null when not asked for
};

// The text after the name's last "."; none for a name without one, one ending in "." or one
// whose only "." comes first (".bashrc").
std::string_view extensionOf(std::string_view name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    return name.substr(dot + 1);
}

std::string_view lastComponent(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos || path.size() == 1 ? path : path.substr(slash + 1);
}

bool isInside(std::string_view path, const std::string& root) {
    if (root == "/") return true;
    return path == root ||
           (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

// Reads the entry at `at`; none when it does not lie within the reply.
std::optional<Entry> entryAt(const unsigned char* at, size_t available, bool withFinderInfo, uint32_t& length) {
    const size_t fixed = fixedEntrySize + (withFinderInfo ? 32 : 0);
    if (available < fixed) return std::nullopt;
    std::memcpy(&length, at, 4);
    CatalogSearch::attrreference name;
    Entry entry{};
    std::memcpy(&name, at + 4, sizeof name);
    std::memcpy(&entry.volume, at + 12, sizeof entry.volume);
    std::memcpy(&entry.objectId, at + 20, sizeof entry.objectId);
    if (length < fixed || length > available || name.attr_dataoffset < 0 || name.attr_length == 0) return std::nullopt;
    const size_t nameAt = 4 + size_t(name.attr_dataoffset);
    if (nameAt > length || name.attr_length > length - nameAt) return std::nullopt;
    entry.name = std::string_view(reinterpret_cast<const char*>(at + nameAt), name.attr_length - 1);
    entry.finderInfo = withFinderInfo ? at + fixedEntrySize : nullptr;
    return entry;
}

class SearchRun {
public:
    SearchRun(const Path& root, const SearchDescriptor& criteria)
        : criteria_(criteria),
          root_(root.posixPath()),
          extension_(criteria.extension ? criteria.extension->value.toStdString() : ""),
          extensionValue_(extension_) {
        extensionValue_.prepareAllForms();  // read only from here on
    }

    void run(const BlockOperation& operation, const std::function<void(std::vector<Path>)>& callback) const {
        SearchRequest request(criteria_);
        Progress progress{[&operation] { return operation.isCancelled(); }, 0, {}};
        for (;;) {
            unsigned long count = 0;
            const int result = CatalogSearch::searchfs(root_.c_str(), &request.block(), &count, 0, request.options(),
                                                       &request.state());
            const int error = result == -1 ? errno : 0;
            if (error != 0 && error != EAGAIN) {
                std::cout << "searchfs() function failed with error " << error << " - \"" << std::strerror(error)
                          << "\"\n"
                          << std::endl;
                break;
            }
            if (count > 0) {
                LOG_DEBUG("search iteration finished. batchSize=" + std::to_string(count));
                // Each hit's path goes straight from the walk's listing into its Path: one copy.
                std::vector<Path> hits = read(request, count, progress);
                if (!hits.empty()) callback(std::move(hits));
            }
            if (error != EAGAIN || operation.isCancelled()) break;
            request.continueSearch();
        }
        request.release([](const std::string& name) { LOG_DEBUG("releasing raw pointer named [" + name + "]"); });
        if (progress.timedOut > 0) {
            LOG_WARNING("name match took too long; those names count as not matching. names=[" +
                        std::to_string(progress.timedOut) + "] first-name=[" + progress.firstTimedOut + "] pattern=[" +
                        patternText() + "]");
        }
    }

private:
    // What one search has met so far, across its calls.
    struct Progress {
        std::function<bool()> isCancelled;
        size_t timedOut = 0;
        std::string firstTimedOut;
    };

    std::string patternText() const {
        const auto* matches =
            criteria_.name ? std::get_if<NameSearchOption::Matches>(&criteria_.name->options.option()) : nullptr;
        if (!matches || !matches->pattern) return {};
        std::string text;
        return matches->pattern->pattern().toUTF8String(text);
    }

    // The kept hits of one call's entries. A cancellation is seen before each entry and inside a
    // name's match, so a batch of slow names is not worked through once the search is cancelled;
    // the hits kept until then are still handed on.
    std::vector<Path> read(SearchRequest& request, unsigned long count, Progress& progress) const {
        const bool withFinderInfo = request.returnAttributes().commonattr & CatalogSearch::ATTR_CMN_FNDRINFO;
        const unsigned char* at = request.results();
        size_t available = request.block().returnbuffersize;
        // The reply's paths are looked up without a lock each, into one buffer for all of them.
        const CatalogSearch::ReplyLookup lookup(&request.state());
        PathBuffer buffer;
        std::vector<Path> kept;
        kept.reserve(count);
        for (unsigned long i = 0; i < count && !progress.isCancelled(); ++i) {
            uint32_t length = 0;
            const std::optional<Entry> entry = entryAt(at, available, withFinderInfo, length);
            if (!entry) break;
            at += length;
            available -= length;
            keep(*entry, progress, buffer, kept);
        }
        return kept;
    }

    // Adds the entry's path to `kept` when it passes the tests the walk cannot make.
    void keep(const Entry& entry, Progress& progress, PathBuffer& buffer, std::vector<Path>& kept) const {
        if (criteria_.name) {
            NameSearchOption::Interruption interruption;
            const bool passes = criteria_.name->options.test(entry.name, !criteria_.name->caseSensitive,
                                                             &progress.isCancelled, &interruption);
            if (interruption.stopped) return;
            if (interruption.timedOut && progress.timedOut++ == 0) progress.firstTimedOut = entry.name;
            if (passes == criteria_.name->negate) return;
        }
        if (criteria_.extension) {
            const bool equal = NameText(extensionOf(entry.name)).equals(extensionValue_, NameText::Form::asIs);
            if (equal == criteria_.extension->negate) return;
        }
        bool isDirectory = false;
        const std::optional<std::string_view> path = fsgetpath_compat(entry.volume, entry.objectId, buffer, &isDirectory);
        if (!path) {
            std::cout << "failed to get full path. filesystemId=fsid(val: (" << entry.volume.val[0] << ", "
                      << entry.volume.val[1] << "))" << std::endl;
            return;
        }
        if (!isInside(*path, root_)) return;
        if (criteria_.itemKind && isDirectory != (*criteria_.itemKind == ItemKind::folders)) return;
        const auto flagged = [&entry](FinderInfo::Flag flag) {
            return entry.finderInfo &&
                   FinderInfo(QByteArray(reinterpret_cast<const char*>(entry.finderInfo), FinderInfo::size)).hasFlag(flag);
        };
        const std::string_view name = lastComponent(*path);
        if (criteria_.invisible) {
            const bool invisible = (!name.empty() && name.front() == '.') || flagged(FinderInfo::invisible);
            if (invisible != *criteria_.invisible) return;
        }
        if (criteria_.isPackage) {
            // A package is a folder with the has-bundle flag or a package's extension.
            const bool package = isDirectory && (hasPackageExtension(name) || flagged(FinderInfo::hasBundle));
            if (package != *criteria_.isPackage) return;
        }
        // A folder's URL ends in "/": the walk has just seen which entries are folders.
        kept.emplace_back(fileSystem_, *path, isDirectory);
    }

    const SearchDescriptor criteria_;
    const std::shared_ptr<FileSystem> fileSystem_ = FileSystems::defaultFileSystem();
    const std::string root_;
    const std::string extension_;
    const NameText extensionValue_;  // a view of extension_
};

}  // namespace

std::shared_ptr<BlockOperation> executeSearch(const Path& root, const SearchDescriptor& criteria,
                                              std::function<void(std::vector<Path>)> callback) {
    auto search = std::make_shared<const SearchRun>(root, criteria);
    return std::make_shared<BlockOperation>([search, callback = std::move(callback)](const BlockOperation& operation) {
        search->run(operation, callback);
    });
}

std::shared_ptr<BlockOperation> executeSearch(std::function<std::vector<Path>()> roots, SearchDescriptor criteria,
                                              std::function<void(std::vector<Path>)> callback) {
    return std::make_shared<BlockOperation>(
        [roots = std::move(roots), criteria = std::move(criteria), callback = std::move(callback)](
            const BlockOperation& operation) {
            for (const Path& root : roots()) {
                if (operation.isCancelled()) return;
                SearchRun(root, criteria).run(operation, callback);
            }
        });
}

std::optional<std::string_view> fsgetpath_compat(const CatalogSearch::fsid& fsid, uint64_t obj_id, PathBuffer& buffer,
                                                 bool* isDirectory) {
    // The call writes the path and its NUL and answers the length, so the rest of the buffer is
    // never read and need not be cleared (a search with many hits comes here once for each).
    const int length = CatalogSearch::fsgetpath(buffer.data(), buffer.size(), &fsid, obj_id, isDirectory);
    if (length < 0) return std::nullopt;
    return std::string_view(buffer.data(), size_t(length));
}

std::optional<std::string> fsgetpath_compat(const CatalogSearch::fsid& fsid, uint64_t obj_id, bool* isDirectory) {
    PathBuffer buffer;
    const auto path = fsgetpath_compat(fsid, obj_id, buffer, isDirectory);
    return path ? std::optional<std::string>(*path) : std::nullopt;
}

}  // namespace tavrin::find
