/*
 * Turns a chosen location into folders and runs one search over them, reporting back as store
 * events. ExecuteSearch::execute takes a fresh identity, builds an operation whose callbacks carry
 * it, announces the search and then queues the operation. The roots are worked out inside the
 * operation by searchRoots, which falls back on searchRoot for a location with a single root.
 */
#include "find_window/FindWindowCommands.h"

#include <QDir>
#include <QFile>

#include <atomic>

#include "app/PathListText.h"
#include "app/SearchQueue.h"
#include "files/FileSystem.h"
#include "files/FileSystems.h"
#include "find_window/FileSystemSearch.h"
#include "find_window/FindWindowEvents.h"
#include "platform/Log.h"
#include "platform/MountedVolumes.h"

namespace tavrin::find {

namespace {

// Counts from 1 for the whole process, so searches of different windows get different identities;
// the atomic increment holds that across threads.
uint64_t nextSearchId() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

}  // namespace

std::optional<Path> searchRoot(const SearchLocation& location) {
    if (location.is<SearchLocation::Root>()) return FileSystems::defaultFileSystem()->rootPath();
    if (location.is<SearchLocation::Home>()) {
        const std::string home = QFile::encodeName(QDir::homePath()).toStdString();
        return Path(FileSystems::defaultFileSystem(), Path::fileUrl(home, true));
    }
    return std::nullopt;
}

std::vector<Path> searchRoots(const SearchLocation& location) {
    if (const auto* other = std::get_if<SearchLocation::Other>(&location.value())) return other->folders;
    if (location.is<SearchLocation::Local>()) {
        std::vector<Path> roots;
        const auto volumes = MountedVolumes::check(MountedVolumes::Places::local);
        // Without a volume list the answer is empty, the same as when no volume is found.
        if (!volumes) return roots;
        for (const MountedVolumes::Volume& volume : volumes->answered) {
            Path root(FileSystems::defaultFileSystem(), Path::fileUrl(QFile::encodeName(volume.rootPath).toStdString(), true));
            // A file mounted over another (a container's /etc/hosts) is no volume to search.
            if (root.fileSystem()->isDirectory(root)) roots.push_back(std::move(root));
        }
        for (const QString& silent : volumes->unanswered) LOG_WARNING("volume not searched: it does not answer. path=" + silent);
        return roots;
    }
    if (std::optional<Path> root = searchRoot(location)) return {*root};
    return {};
}

void ExecuteSearch::execute(const FindWindowState& state, Store<FindWindowState>& store) const {
    if (const auto* other = std::get_if<SearchLocation::Other>(&state.location.value()); other && other->folders.empty()) {
        LOG_DEBUG("no folder chosen to search; nothing searched");
        return;
    }
    const uint64_t id = nextSearchId();
    const WeakStore<FindWindowState> weak = store.weak();
    // The location is copied because this runs later on the operation's thread, when the state may
    // have changed.
    const auto roots = [location = state.location] { return searchRoots(location); };
    auto operation = executeSearch(roots, state.criteria, [weak, id](std::vector<Path> batch) {
        if (batch.empty()) return;
        LOG_DEBUG("paths found: " + pathListText(batch));
        weak.dispatch(SearchResultsUpdated(id, std::move(batch)));
    });
    operation->setCompletionBlock([weak, id] {
        LOG_DEBUG("finished search");
        weak.dispatch(SearchCompleted(id));
    });
    // The state takes a batch only when its identity matches the current search, so the start is
    // dispatched before the operation is queued; hits arriving first would be dropped.
    store.dispatch(SearchStarted(id, operation));
    SearchQueue::shared().add(operation);
}

}  // namespace tavrin::find
