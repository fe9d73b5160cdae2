#pragma once

#include <QString>

namespace tavrin {

// A colour by its red, green and blue components, each from 0 to 1.
struct RgbColor {
    double red = 0;
    double green = 0;
    double blue = 0;
};

// "#RRGGBB": each component times 255, rounded half away from zero, in upper-case hexadecimal.
// A colour whose components are not all within 0 to 1 has no such text and gives "#FFFFFF".
QString hexString(const RgbColor& color);

}  // namespace tavrin
