/*
 * Converts between property list bytes and Qt strings. Decoding first looks at how the bytes
 * begin: binary and XML lists go to libplist, and decodeText gives anything else to a small parser
 * for the old text form. Encoding always writes the binary form. Nodes and buffers from libplist
 * are released here, and the results are copies of their own.
 */
#include "platform/PropertyListText.h"

#include <plist/plist.h>

#include <cstdlib>
#include <limits>
#include <memory>

namespace {

using PlistPointer = std::unique_ptr<void, decltype(&plist_free)>;

// The last test is for XML behind a UTF-8 byte order mark, which trimmed() does not remove.
bool looksLikeBinaryOrXml(const QByteArray& bytes) {
    const QByteArray start = bytes.trimmed();
    return start.startsWith("bplist") || start.startsWith('<') || start.startsWith("\xEF\xBB\xBF<");
}

// The pointer is null for empty or oversized bytes, for bytes of another form and for a failed
// parse, so callers test it before use.
PlistPointer parse(const QByteArray& bytes) {
    plist_t root = nullptr;
    if (!bytes.isEmpty() && bytes.size() <= std::numeric_limits<int32_t>::max() && looksLikeBinaryOrXml(bytes))
        plist_from_memory(bytes.constData(), uint32_t(bytes.size()), &root);
    return {root, plist_free};
}

std::optional<QString> stringValue(plist_t node) {
    if (!node || plist_get_node_type(node) != PLIST_STRING) return std::nullopt;
    char* value = nullptr;
    plist_get_string_val(node, &value);
    if (!value) return std::nullopt;
    QString text = QString::fromUtf8(value);
    // libplist hands out a copy that the caller must free; `text` already holds its own.
    std::free(value);
    return text;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isUnquotedCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           QByteArray("_$+/:.-").contains(c);
}

// The old text form of a single string: "quoted with \\ escapes" or a bare word.
std::optional<QString> decodeOldText(const QByteArray& bytes) {
    const QByteArray input = bytes.trimmed();
    if (input.isEmpty()) return std::nullopt;
    if (input.front() != '"') {
        for (char c : input)
            if (!isUnquotedCharacter(c)) return std::nullopt;
        return QString::fromUtf8(input);
    }
    QByteArray utf8;
    QString text;
    // Plain bytes gather in `utf8` so that a character of several bytes is decoded whole. Before a
    // character is added to `text` directly, the gathered bytes must go in first, or the order
    // would change.
    auto flush = [&] {
        text += QString::fromUtf8(utf8);
        utf8.clear();
    };
    qsizetype i = 1;
    for (; i < input.size(); ++i) {
        const char c = input[i];
        if (c == '"') break;
        if (c != '\\') {
            utf8 += c;
            continue;
        }
        // Steps to the character after the backslash; a backslash at the very end leaves nothing
        // to escape.
        if (++i >= input.size()) return std::nullopt;
        const char e = input[i];
        switch (e) {
            case 'n': utf8 += '\n'; break;
            case 't': utf8 += '\t'; break;
            case 'r': utf8 += '\r'; break;
            case 'a': utf8 += '\a'; break;
            case 'b': utf8 += '\b'; break;
            case 'f': utf8 += '\f'; break;
            case 'v': utf8 += '\v'; break;
            case 'U': {
                // `i` stands on the "U", so the last of the four digits is at i + 4.
                if (i + 4 >= input.size()) return std::nullopt;
                char16_t unit = 0;
                for (int k = 1; k <= 4; ++k) {
                    const int digit = hexDigit(input[i + k]);
                    if (digit < 0) return std::nullopt;
                    // For "\U00e9" the unit goes 0, 0, 0xe, 0xe9. A character outside the basic
                    // plane takes two such escapes, whose surrogates meet in `text`.
                    unit = char16_t(unit << 4 | digit);
                }
                flush();
                text += QChar(unit);
                // Stops on the last digit, because the loop's own ++i moves past it.
                i += 4;
                break;
            }
            default:
                if (e >= '0' && e <= '7') {
                    int value = 0;
                    int digits = 0;
                    // Takes one to three octal digits: "\101" gives 1, then 8, then 65, which is
                    // "A".
                    while (digits < 3 && i < input.size() && input[i] >= '0' && input[i] <= '7') {
                        value = value * 8 + (input[i] - '0');
                        ++i;
                        ++digits;
                    }
                    // The digit loop ended one past the last digit, and the outer loop will
                    // advance again.
                    --i;
                    flush();
                    // Three digits can reach 511, so the mask keeps the low eight bits: "\777"
                    // becomes 0xFF.
                    text += QChar(char16_t(value & 0xFF));
                } else {
                    // An escape without a meaning of its own stands for the character itself,
                    // which covers the quote and the backslash.
                    utf8 += e;
                }
        }
    }
    // The closing quote must be the last character: "a"b stops at index 2 of 4 and is refused.
    if (i >= input.size() || i != input.size() - 1) return std::nullopt;  // unterminated or trailing bytes
    flush();
    return text;
}

}  // namespace

namespace PropertyListText {

std::optional<QString> decodeText(const QByteArray& bytes) {
    // The beginning decides for good: a damaged binary or XML list gives none and is not tried as
    // old text.
    if (!looksLikeBinaryOrXml(bytes)) return decodeOldText(bytes);
    const PlistPointer root = parse(bytes);
    return stringValue(root.get());
}

std::optional<QStringList> decodeTextList(const QByteArray& bytes) {
    const PlistPointer root = parse(bytes);
    if (!root || plist_get_node_type(root.get()) != PLIST_ARRAY) return std::nullopt;
    QStringList texts;
    const uint32_t count = plist_array_get_size(root.get());
    for (uint32_t i = 0; i < count; ++i) {
        // Items that are not strings are skipped, so the list can be shorter than the array. The
        // item still belongs to `root` and is not freed here.
        if (auto text = stringValue(plist_array_get_item(root.get(), i))) texts << *text;
    }
    return texts;
}

std::optional<QByteArray> encodeBinary(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    const PlistPointer node(plist_new_string(utf8.constData()), plist_free);
    if (!node) return std::nullopt;
    char* data = nullptr;
    uint32_t length = 0;
    plist_to_bin(node.get(), &data, &length);
    if (!data) return std::nullopt;
    // Copies the bytes, so libplist's buffer can be released before returning.
    QByteArray bytes(data, qsizetype(length));
    plist_to_bin_free(data);
    return bytes;
}

}  // namespace PropertyListText
