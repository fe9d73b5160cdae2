#include "find_window/FileSystemSearch.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <future>
#include <iostream>

#include "find_window/NameText.h"
#include "find_window/SearchRequest.h"
#include "formats/FinderInfo.h"
#include "platform/Log.h"
#include "platform/PackageExtensions.h"
#include "files/FileSystems.h"
#include "utilities/Walkers.h"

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

bool isInside(const std::string& path, const std::string& root) {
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
        // The URLs of one call's hits are made by a few walkers, in parts, while the next call
        // runs and its entries are tested: with many hits, making URLs is most of the work.
        std::vector<std::future<std::vector<Path>>> building;
        bool first = true;
        const auto handOn = [&] {
            if (building.empty()) return;
            std::vector<Path> hits = building.front().get();
            for (size_t part = 1; part < building.size(); ++part) {
                std::vector<Path> more = building[part].get();
                hits.insert(hits.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
            }
            building.clear();
            if (!hits.empty()) callback(std::move(hits));
        };
        for (;;) {
            unsigned long count = 0;
            const int result = CatalogSearch::searchfs(root_.c_str(), &request.block(), &count, 0, request.options(),
                                                       &request.state());
            const int error = result == -1 ? errno : 0;
            const bool failed = error != 0 && error != EAGAIN;
            const size_t timedOutBefore = progress.timedOut;
            std::vector<Kept> kept;
            if (!failed && count > 0) {
                LOG_DEBUG("search iteration finished. batchSize=" + std::to_string(count));
                kept = read(request, count, progress);
            }
            // The previous call's hits are handed on first; when the search is cancelled by then,
            // this call's entries count as never tested, as though the call had not been made.
            if (!building.empty()) {
                handOn();
                if (operation.isCancelled()) {
                    if (timedOutBefore == 0) progress.firstTimedOut.clear();
                    progress.timedOut = timedOutBefore;
                    break;
                }
            }
            if (failed) {
                std::cout << "searchfs() function failed with error " << error << " - \"" << std::strerror(error)
                          << "\"\n"
                          << std::endl;
                break;
            }
            if (!kept.empty()) {
                building = buildPaths(std::move(kept));
                // The first hits are handed on at once; later ones while the next call runs.
                if (first) handOn();
                first = false;
            }
            if (error != EAGAIN || operation.isCancelled()) break;
            request.continueSearch();
        }
        handOn();
        request.release([](const std::string& name) { LOG_DEBUG("releasing raw pointer named [" + name + "]"); });
        if (progress.timedOut > 0) {
            LOG_WARNING("name match took too long; those names count as not matching. names=[" +
                        std::to_string(progress.timedOut) + "] first-name=[" + progress.firstTimedOut + "] pattern=[" +
                        patternText() + "]");
        }
    }

private:
    // A kept hit: its full path, and whether the walk found a folder there.
    using Kept = std::pair<std::string, bool>;

    // Half the processors the process may use, at most 4: the walk's threads need the rest.
    static unsigned urlBuilderThreads() { return std::clamp(Walkers::usableProcessors() / 2, 1u, 4u); }

    // The paths of the kept hits, in their order, in parts of at least a few hundred each. A
    // folder's URL ends in "/"; the walk has just seen which entries are folders.
    static std::vector<std::future<std::vector<Path>>> buildPaths(std::vector<Kept> kept) {
        constexpr size_t leastPart = 128;
        auto all = std::make_shared<const std::vector<Kept>>(std::move(kept));
        const size_t parts = std::clamp<size_t>(all->size() / leastPart, 1, urlBuilderThreads());
        std::vector<std::future<std::vector<Path>>> building;
        for (size_t part = 0; part < parts; ++part) {
            const size_t from = all->size() * part / parts;
            const size_t to = all->size() * (part + 1) / parts;
            building.push_back(Walkers::submit([all, from, to]() mutable {
                std::vector<Path> hits;
                hits.reserve(to - from);
                for (size_t i = from; i < to; ++i)
                    hits.emplace_back(FileSystems::defaultFileSystem(), Path::fileUrl((*all)[i].first, (*all)[i].second));
                // The last part to finish frees the kept paths here, not the thread that walks on.
                all.reset();
                return hits;
            }));
        }
        return building;
    }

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
    std::vector<Kept> read(SearchRequest& request, unsigned long count, Progress& progress) const {
        const bool withFinderInfo = request.returnAttributes().commonattr & CatalogSearch::ATTR_CMN_FNDRINFO;
        const unsigned char* at = request.results();
        size_t available = request.block().returnbuffersize;
        std::vector<Kept> kept;
        for (unsigned long i = 0; i < count && !progress.isCancelled(); ++i) {
            uint32_t length = 0;
            const std::optional<Entry> entry = entryAt(at, available, withFinderInfo, length);
            if (!entry) break;
            at += length;
            available -= length;
            if (auto path = keeps(*entry, progress)) kept.push_back(std::move(*path));
        }
        return kept;
    }

    std::optional<Kept> keeps(const Entry& entry, Progress& progress) const {
        if (criteria_.name) {
            NameSearchOption::Interruption interruption;
            const bool passes = criteria_.name->options.test(entry.name, !criteria_.name->caseSensitive,
                                                             &progress.isCancelled, &interruption);
            if (interruption.stopped) return std::nullopt;
            if (interruption.timedOut && progress.timedOut++ == 0) progress.firstTimedOut = entry.name;
            if (passes == criteria_.name->negate) return std::nullopt;
        }
        if (criteria_.extension) {
            const bool equal = NameText(extensionOf(entry.name)).equals(extensionValue_, NameText::Form::asIs);
            if (equal == criteria_.extension->negate) return std::nullopt;
        }
        bool isDirectory = false;
        std::optional<std::string> path = fsgetpath_compat(entry.volume, entry.objectId, &isDirectory);
        if (!path) {
            std::cout << "failed to get full path. filesystemId=fsid(val: (" << entry.volume.val[0] << ", "
                      << entry.volume.val[1] << "))" << std::endl;
            return std::nullopt;
        }
        if (!isInside(*path, root_)) return std::nullopt;
        if (criteria_.itemKind && isDirectory != (*criteria_.itemKind == ItemKind::folders)) return std::nullopt;
        const auto flagged = [&entry](FinderInfo::Flag flag) {
            return entry.finderInfo &&
                   FinderInfo(QByteArray(reinterpret_cast<const char*>(entry.finderInfo), FinderInfo::size)).hasFlag(flag);
        };
        const std::string_view name = lastComponent(*path);
        if (criteria_.invisible) {
            const bool invisible = (!name.empty() && name.front() == '.') || flagged(FinderInfo::invisible);
            if (invisible != *criteria_.invisible) return std::nullopt;
        }
        if (criteria_.isPackage) {
            // A package is a folder with the has-bundle flag or a package's extension.
            const bool package = isDirectory && (hasPackageExtension(name) || flagged(FinderInfo::hasBundle));
            if (package != *criteria_.isPackage) return std::nullopt;
        }
        return std::pair{std::move(*path), isDirectory};
    }

    const SearchDescriptor criteria_;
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

std::optional<std::string> fsgetpath_compat(const CatalogSearch::fsid& fsid, uint64_t obj_id, bool* isDirectory) {
    // The platform's own limit on a path, where the original call allowed 1024 bytes. The call
    // writes the path and its NUL and answers the length, so the rest of the buffer is never read
    // and need not be cleared (a search with many hits comes here once for each).
    char buffer[PATH_MAX];
    const int length = CatalogSearch::fsgetpath(buffer, sizeof buffer, &fsid, obj_id, isDirectory);
    if (length < 0) return std::nullopt;
    return std::string(buffer, size_t(length));
}

}  // namespace tavrin::find
