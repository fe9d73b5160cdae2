#pragma once

#include <QObject>

#include <vector>

#include "files/Path.h"

namespace tavrin::list {

// What a list window's state needs of its outline, which lives in the UI: the items of the
// selected rows and clearing the selection. Both are called on the main thread only.
class ListOutline : public QObject {
public:
    using QObject::QObject;

    // The items of the selected rows (root or child), top to bottom.
    virtual std::vector<Path> selectedItems() const = 0;
    virtual void deselectAll() = 0;
};

}  // namespace tavrin::list
