/*
 * Scales a byte count to the unit that fits it and formats the figure with NumberText.
 */
#include "formatters/SizeRepresentation.h"

#include "formatters/NumberText.h"

namespace tavrin {

QString toSizeRepresentation(int64_t bytes) {
    const double kilobytes = double(bytes) / 1024;
    const double megabytes = kilobytes / 1024;
    const double gigabytes = megabytes / 1024;
    double figure = kilobytes;
    const char* unit = "KB";
    // The unit is chosen before rounding: 1,048,575 bytes is about 1023.999 KB, so it reads "1024
    // KB".
    if (megabytes >= 1024) {
        figure = gigabytes;
        unit = "GB";
    } else if (kilobytes >= 1024) {
        figure = megabytes;
        unit = "MB";
    }
    return NumberText::trimmedFraction(figure, 2, UNUM_ROUND_HALFUP) + ' ' + QLatin1String(unit);
}

}  // namespace tavrin
