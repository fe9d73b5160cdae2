#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace tavrin::rename {

// A replacement template: "$n" stands for captured group n (group 0 is the whole match) and a
// backslash takes the next character literally. Expanding never fails: a group the expression
// does not have, or one that took no part in the match, stands for nothing, and a "$" that no digit
// follows is itself.
namespace ReplacementTemplate {

// `group(n)` answers the text of group n, none when it did not take part; n is at most `groupCount`.
QString expand(const QString& replacementTemplate, int groupCount,
               const std::function<std::optional<QString>(int)>& group);

}  // namespace ReplacementTemplate

}  // namespace tavrin::rename
