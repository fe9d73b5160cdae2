#pragma once

#include "formats/RgbColor.h"

#include <QStringList>

#include <vector>

namespace tavrin {

// The Finder's built-in labels, indexed by label number: 0 "None", then Gray, Green, Purple, Blue,
// Yellow, Red and Orange, each with its colour.
namespace WorkspaceLabels {

const QStringList& fileLabels();
const std::vector<RgbColor>& fileLabelColors();

}  // namespace WorkspaceLabels

}  // namespace tavrin
