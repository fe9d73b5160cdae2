/*
 * Each trigger, a new key, a given table or the awake call, ends in one lookup whose result
 * replaces the label's text.
 */
#include "controls/LocalizedTextField.h"

#include "platform/Localizable.h"

namespace tavrin {

LocalizedTextField::LocalizedTextField(QWidget* parent) : QLabel(parent) {}

void LocalizedTextField::setTable(std::optional<QString> table) {
    table_ = std::move(table);
    if (table_) localize();
}

void LocalizedTextField::setKey(std::optional<QString> key) {
    key_ = std::move(key);
    localize();
}

void LocalizedTextField::awakeFromInterfaceFile() { localize(); }

void LocalizedTextField::localize() {
    // Without a key, the text now shown is what gets looked up.
    setText(Localizable::text(key_.value_or(text()), table_));
}

}  // namespace tavrin
