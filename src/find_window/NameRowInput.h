#pragma once

#include <QString>
#include <QStringList>

#include <variant>

#include "find_window/FindWindowEvents.h"

namespace tavrin::find {

// What the name row's controls say, turned into the find store's event. The kind of test comes
// from the title of the chosen pop-up item, by keywords found anywhere in it (case-sensitive):
// the first of "contain", "start", "end", "is", "length", "match" that it contains picks the
// test, "or" joins several values with `or` (else `and`), and "not" or "doesn't" negates it.
namespace NameRowInput {

struct Controls {
    bool enabled = false;        // the criterion's check box
    QString title;               // the chosen pop-up item's title
    QString text;                // the value field, one value per line
    bool caseSensitive = false;  // the case check box
};

// Nothing to dispatch: a title without any keyword (and the criterion on).
struct NoEvent {};
using Reading = std::variant<NoEvent, NameCriterionUpdated, InvalidRegexPatternEntered>;

Reading read(const Controls& controls);

// The values typed, one per line, in order and untrimmed; an empty line is no value. A field with
// no value (or a length field with no digits) turns the criterion off rather than searching for
// an empty name.
QStringList splitValues(const QString& text);

// Whether the title chooses the length test, which takes a number instead of text.
bool choosesLength(const QString& title);

// Whether the title chooses a test of one value (an expression, a length): Return then starts the
// search instead of beginning another value.
bool takesOneValue(const QString& title);

// The number a length field holds: its digits as an unsigned 64-bit number, 0 when empty.
std::uint64_t lengthValue(const QString& text);

}  // namespace NameRowInput

}  // namespace tavrin::find
