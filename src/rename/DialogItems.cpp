/*
 * Derives new item lists from existing ones and answers which items a choice of files or folders
 * covers. The methods here change nothing in place: each returns another object, which shares the
 * path list when the items stay the same and gets its own when some may leave. Flags are matched
 * to paths by index, so the two lists must stay in step.
 */
#include "rename/DialogItems.h"

#include "files/FileSystem.h"

namespace tavrin::rename {

DialogItems DialogItems::withKinds(std::vector<bool> isFolder) const {
    if (isFolder.size() != paths_->size()) return *this;
    DialogItems items = *this;
    items.isFolder_ = std::make_shared<const std::vector<bool>>(std::move(isFolder));
    return items;
}

DialogItems DialogItems::readingKinds() const {
    std::vector<bool> isFolder;
    isFolder.reserve(paths_->size());
    for (const Path& item : *paths_) isFolder.push_back(item.fileSystem()->isDirectory(item));
    return withKinds(std::move(isFolder));
}

DialogItems DialogItems::without(const std::unordered_set<Path>& removed) const {
    std::vector<Path> paths;
    std::vector<bool> isFolder;
    for (size_t i = 0; i < paths_->size(); ++i) {
        if (removed.contains((*paths_)[i])) continue;
        paths.push_back((*paths_)[i]);
        isFolder.push_back(this->isFolder(i));
    }
    DialogItems items(std::move(paths));
    // isFolder() answers false while the kinds are unknown, so flags gathered then would pass
    // every item off as a file; they are dropped and the kinds stay unknown.
    if (kindsKnown()) items.isFolder_ = std::make_shared<const std::vector<bool>>(std::move(isFolder));
    return items;
}

bool DialogItems::applies(size_t index, bool files, bool folders) const {
    // This choice needs no flags, so it works before the kinds are read.
    if (files && folders) return true;
    if (!kindsKnown()) return false;
    return isFolder(index) ? folders : files;
}

std::vector<Path> DialogItems::applicable(bool files, bool folders) const {
    if (files && folders) return *paths_;
    std::vector<Path> chosen;
    for (size_t i = 0; i < paths_->size(); ++i) {
        if (applies(i, files, folders)) chosen.push_back((*paths_)[i]);
    }
    return chosen;
}

size_t DialogItems::applicableCount(bool files, bool folders) const {
    size_t count = 0;
    for (size_t i = 0; i < paths_->size(); ++i) count += applies(i, files, folders) ? 1 : 0;
    return count;
}

}  // namespace tavrin::rename
