#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include "files/Path.h"

namespace tavrin::rename {

// The rename dialog's items and, once read, which of them are folders. Every keystroke makes a
// new dialog state, so the items are shared between the copies rather than copied: a hundred
// thousand paths copied for each key would stall typing.
class DialogItems {
public:
    DialogItems() : paths_(std::make_shared<const std::vector<Path>>()) {}
    explicit DialogItems(std::vector<Path> paths) : paths_(std::make_shared<const std::vector<Path>>(std::move(paths))) {}

    const std::vector<Path>& paths() const { return *paths_; }
    size_t size() const { return paths_->size(); }
    bool empty() const { return paths_->empty(); }

    // Whether the kinds have been read (`withKinds`); until then nothing is known to be a file.
    bool kindsKnown() const { return isFolder_ != nullptr; }
    // These items with their kinds, one flag per item in order; a list of another length is ignored.
    DialogItems withKinds(std::vector<bool> isFolder) const;
    // These items with their kinds read from their file systems: one look at each item, so this
    // runs off the main thread.
    DialogItems readingKinds() const;
    // Whether both hold the same list of items (not merely equal ones): kinds read for one list
    // belong to that list only.
    bool sameListAs(const DialogItems& other) const { return paths_ == other.paths_; }
    // Whether both hold the same list with the same knowledge of its kinds.
    bool sameAs(const DialogItems& other) const { return paths_ == other.paths_ && isFolder_ == other.isFolder_; }

    // These items without `removed`, keeping the kinds of the others.
    DialogItems without(const std::unordered_set<Path>& removed) const;

    // The items of the kinds asked for, in order; none while the kinds are unknown, unless both
    // kinds are asked for.
    std::vector<Path> applicable(bool files, bool folders) const;
    size_t applicableCount(bool files, bool folders) const;
    // Whether `index` is a folder; false while the kinds are unknown.
    bool isFolder(size_t index) const { return isFolder_ != nullptr && index < isFolder_->size() && (*isFolder_)[index]; }

    // Whether the item at `index` is of a kind asked for.
    bool applies(size_t index, bool files, bool folders) const;

private:

    std::shared_ptr<const std::vector<Path>> paths_;
    std::shared_ptr<const std::vector<bool>> isFolder_;
};

}  // namespace tavrin::rename
