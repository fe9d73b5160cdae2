#pragma once

#include <QStringList>

#include <string>
#include <vector>

#include "find_window/NameText.h"

namespace tavrin::find {

// The values of a name criterion, prepared once for the many names they are tested against.
// Shared by every copy of the option and only read, so any thread may use it.
class NameMatcher {
public:
    explicit NameMatcher(const QStringList& values);
    NameMatcher(const NameMatcher&) = delete;
    NameMatcher& operator=(const NameMatcher&) = delete;

    const std::vector<NameText>& values() const { return values_; }

private:
    std::vector<std::string> utf8_;
    std::vector<NameText> values_;
};

}  // namespace tavrin::find
