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

namespace tavrin::find {

namespace {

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

void ExecuteSearch::execute(const FindWindowState& state, Store<FindWindowState>& store) const {
    const std::optional<Path> root = searchRoot(state.location);
    if (!root) {
        LOG_DEBUG("no search root for this location; nothing searched");
        return;
    }
    const uint64_t id = nextSearchId();
    const WeakStore<FindWindowState> weak = store.weak();
    auto operation = executeSearch(*root, state.criteria, [weak, id](std::vector<Path> batch) {
        if (batch.empty()) return;
        LOG_DEBUG("paths found: " + pathListText(batch));
        weak.dispatch(SearchResultsUpdated(id, std::move(batch)));
    });
    operation->setCompletionBlock([weak, id] {
        LOG_DEBUG("finished search");
        weak.dispatch(SearchCompleted(id));
    });
    store.dispatch(SearchStarted(id, operation));
    SearchQueue::shared().add(std::move(operation));
}

}  // namespace tavrin::find
