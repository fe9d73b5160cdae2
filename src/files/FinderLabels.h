#pragma once

#include "models/FinderTag.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace tavrin {

// The Finder's labels (tag names and label colours) from a copy of the Finder's synced
// preferences, or the built-in labels when there is none.
namespace FinderLabels {

// Colour names by label number; label 0 has no colour name.
const QStringList& labelColorNames();

// The colour of a label number: the built-in label colour with its colour name; none for a number
// outside 0 to 7.
std::optional<Color> labelColor(uint64_t label);

// $XDG_CONFIG_HOME/org.tavrin.Tavrin/SyncedPreferences/com.apple.finder.plist (XDG_CONFIG_HOME
// defaulting to ~/.config): where a user puts the file copied from a Mac's
// ~/Library/SyncedPreferences.
QString syncedPreferencesPath();

// Read afresh on every call. With `customOnly`, only the tags that are not built-in labels.
std::vector<FinderTag> finderLabels(bool customOnly, const QString& preferencesPath = syncedPreferencesPath());

// The labels the bytes of a preferences file give, as `finderLabels` reads them once the file is read
// (the built-in labels when the bytes are not usable preferences).
std::vector<FinderTag> labelsFromPreferences(const QByteArray& preferences, bool customOnly);

}  // namespace FinderLabels

}  // namespace tavrin
