/*
 * Keeps the values as UTF-8 strings and builds texts over them with their comparison forms made in
 * advance.
 */
#include "find_window/NameMatcher.h"

namespace tavrin::find {

NameMatcher::NameMatcher(const QStringList& values) {
    utf8_.reserve(size_t(values.size()));
    for (const QString& value : values) utf8_.push_back(value.toStdString());
    // Each text views its string's bytes, so all strings must be in place before the first view is
    // taken.
    values_.reserve(utf8_.size());
    for (const std::string& value : utf8_) values_.emplace_back(value).prepareAllForms();
}

}  // namespace tavrin::find
