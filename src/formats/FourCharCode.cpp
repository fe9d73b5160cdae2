/*
 * Converts between four-byte codes and their Mac Roman text, with the first character in the
 * highest byte in both directions.
 */
#include "formats/FourCharCode.h"

#include "formats/MacRoman.h"

#include <iostream>

namespace tavrin {

namespace FourCharCode {
namespace {

constexpr uint32_t unknown = 0x3F3F3F3F;  // "????"

}  // namespace

uint32_t fromString(const QString& text) {
    const std::optional<QByteArray> bytes = MacRoman::encode(text);
    if (!bytes || bytes->size() != 4) {
        std::cout << "FourCharCode: Can't initialize with '" << text.toStdString()
                  << "', only printable ASCII allowed. Setting to '?\?\?\?'." << std::endl;
        return unknown;
    }
    uint32_t code = 0;
    // Without the cast, a byte of 0x80 or more could sign-extend and overwrite the bytes already
    // shifted up.
    for (const char byte : *bytes) code = (code << 8) | static_cast<unsigned char>(byte);
    return code;
}

std::optional<QString> string(uint32_t code) {
    if (code == 0) return std::nullopt;
    QByteArray bytes(4, '\0');
    // The shifts run 24, 16, 8, 0, so 0x54455854 gives "TEXT".
    for (int i = 0; i < 4; ++i) bytes[i] = char((code >> (8 * (3 - i))) & 0xFF);
    return MacRoman::decode(bytes);
}

}  // namespace FourCharCode

}  // namespace tavrin
