#include "platform/WorkspaceLabels.h"

namespace tavrin {

namespace WorkspaceLabels {
namespace {

constexpr RgbColor rgb(int red, int green, int blue) { return {red / 255.0, green / 255.0, blue / 255.0}; }

}  // namespace

const QStringList& fileLabels() {
    static const QStringList labels = {"None", "Gray", "Green", "Purple", "Blue", "Yellow", "Red", "Orange"};
    return labels;
}

const std::vector<RgbColor>& fileLabelColors() {
    // Label 0 carries no colour of its own; it is shown as white.
    static const std::vector<RgbColor> colors = {
        rgb(0xFF, 0xFF, 0xFF),
        rgb(0x8E, 0x8E, 0x93),
        rgb(0x34, 0xC7, 0x59),
        rgb(0xAF, 0x52, 0xDE),
        rgb(0x00, 0x7A, 0xFF),
        rgb(0xFF, 0xCC, 0x00),
        rgb(0xFF, 0x3B, 0x30),
        rgb(0xFF, 0x95, 0x00),
    };
    return colors;
}

}  // namespace WorkspaceLabels

}  // namespace tavrin
