#pragma once

#include <QObject>

#include <functional>

namespace tavrin {

// What the List menu asks of the list window that is the key window. The menu cannot know the
// list window's module, so that module fills these at start-up; until then no window counts as
// a list window.
struct KeyListWindow {
    std::function<bool(QObject* window)> isListWindow;
    std::function<void(QObject* window)> selectItemsToAdd;     // an open panel whose choice is added
    std::function<void(QObject* window)> removeSelectedItems;  // the selected rows leave; nothing is trashed

    static KeyListWindow& shared();
};

}  // namespace tavrin
