#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "files/Path.h"

namespace tavrin::info {

// The items of an info window, shared by every copy of its state until one copy changes them.
// A state is copied for each reduction and for each pane told of it, and a window may hold the
// 100,000 hits of a search: copying them each time would hold up the window.
class InfoWindowPaths {
public:
    InfoWindowPaths() = default;
    InfoWindowPaths(std::vector<Path> paths) : paths_(std::make_shared<const std::vector<Path>>(std::move(paths))) {}
    InfoWindowPaths(std::initializer_list<Path> paths) : InfoWindowPaths(std::vector<Path>(paths)) {}

    const std::vector<Path>& items() const { return paths_ ? *paths_ : none(); }
    operator const std::vector<Path>&() const { return items(); }

    size_t size() const { return items().size(); }
    bool empty() const { return items().empty(); }
    auto begin() const { return items().begin(); }
    auto end() const { return items().end(); }
    const Path& operator[](size_t index) const { return items()[index]; }
    const Path& front() const { return items().front(); }
    const Path& back() const { return items().back(); }

    // Changes the items through `change(std::vector<Path>&)`, on a copy of their own.
    template <typename Change>
    void edit(Change change) {
        std::vector<Path> copy = items();
        change(copy);
        paths_ = std::make_shared<const std::vector<Path>>(std::move(copy));
    }

    friend bool operator==(const InfoWindowPaths& a, const InfoWindowPaths& b) {
        return a.paths_ == b.paths_ || a.items() == b.items();
    }
    friend bool operator==(const InfoWindowPaths& a, const std::vector<Path>& b) { return a.items() == b; }

private:
    static const std::vector<Path>& none() {
        static const std::vector<Path> empty;
        return empty;
    }
    std::shared_ptr<const std::vector<Path>> paths_;
};

}  // namespace tavrin::info
