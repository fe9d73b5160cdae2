/*
 * Formats a colour as hexadecimal text, once its components are known to be in range.
 */
#include "formats/RgbColor.h"

#include <cmath>

namespace tavrin {

namespace {

bool isComponent(double value) { return std::isfinite(value) && value >= 0.0 && value <= 1.0; }

}  // namespace

QString hexString(const RgbColor& color) {
    if (!isComponent(color.red) || !isComponent(color.green) || !isComponent(color.blue))
        return QStringLiteral("#FFFFFF");
    // 0.5 gives 127.5, rounds to 128 and prints as 80.
    const auto byte = [](double value) { return int(std::lround(value * 255.0)); };
    return QString::asprintf("#%02X%02X%02X", byte(color.red), byte(color.green), byte(color.blue));
}

}  // namespace tavrin
