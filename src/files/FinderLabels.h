#pragma once

#include "models/FinderTag.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tavrin {

// The Finder's labels (tag names and label colours) from a copy of the Finder's synced
// preferences, or the built-in labels when there is none.
namespace FinderLabels {

// Colour names by label number; label 0 has no colour name.
const QStringList& labelColorNames();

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
