/*
 * Sets the action's text to its translation, and does so again whenever the table or key changes.
 */
#include "controls/LocalizableMenuItem.h"

#include "platform/Localizable.h"

namespace tavrin {

LocalizableMenuItem::LocalizableMenuItem(QObject* parent) : QAction(parent) {}

LocalizableMenuItem::LocalizableMenuItem(const QString& title, QObject* parent) : QAction(title, parent) {}

void LocalizableMenuItem::setTable(std::optional<QString> table) {
    table_ = std::move(table);
    localize();
}

void LocalizableMenuItem::setKey(std::optional<QString> key) {
    key_ = std::move(key);
    localize();
}

void LocalizableMenuItem::awakeFromInterfaceFile() {
    // Without a key, this saved title is what gets looked up, so a later change of table does not
    // try to translate an already translated text.
    originalTitle_ = text();
    localize();
}

void LocalizableMenuItem::localize() {
    const std::optional<QString> key = key_ ? key_ : originalTitle_;
    // Before waking, an item without a key has nothing to look up and keeps its text.
    if (!key) return;
    setText(Localizable::text(*key, table_));
}

}  // namespace tavrin
