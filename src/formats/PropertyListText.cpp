/*
 * Reads and writes property lists that hold one text or a flat list of texts. Reading picks a
 * decoder by the first bytes: "bplist" goes to BinaryPropertyList, a leading '<' to a small XML
 * reader, and, for single texts only, the rest to a parser of the old text form. Writing builds a
 * binary list by hand: header, one string object, a one-entry offset table and the trailer. That
 * order matters, because the trailer records where the table starts.
 */
#include "formats/PropertyListText.h"

#include "formats/BinaryPropertyList.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <cstdint>

namespace tavrin {

namespace {

bool isBinary(const QByteArray& bytes) { return bytes.startsWith("bplist"); }

// Looks past white space, or past a UTF-8 byte order mark directly before the first '<'. This only
// picks the decoder; the XML reader still judges the content.
bool isXml(const QByteArray& bytes) {
    const QByteArray start = bytes.trimmed();
    return start.startsWith('<') || start.startsWith("\xEF\xBB\xBF<");
}

// An XML property list: <plist> holding one <string>, or an <array> (one level) of them.
struct XmlValue {
    // At most one of the two is set, by the element inside <plist>, so asking for the other kind
    // gives none.
    std::optional<QString> text;
    std::optional<QStringList> list;
};

XmlValue readXml(const QByteArray& bytes) {
    QXmlStreamReader reader(bytes);
    XmlValue value;
    if (!reader.readNextStartElement() || reader.name() != QLatin1String("plist")) return {};
    if (!reader.readNextStartElement()) return {};
    if (reader.name() == QLatin1String("string")) {
        value.text = reader.readElementText();
    } else if (reader.name() == QLatin1String("array")) {
        QStringList texts;
        while (reader.readNextStartElement()) {
            // Skipping the whole element keeps the reader at this array's level, so strings inside
            // a nested list are not taken for entries.
            if (reader.name() == QLatin1String("string"))
                texts << reader.readElementText();
            else
                reader.skipCurrentElement();
        }
        value.list = texts;
    } else {
        return {};
    }
    // An error in the reads above stays set in the reader, so this one check discards a partly
    // read text or list.
    if (reader.hasError()) return {};
    return value;
}

// Writes the lowest `width` bytes of `value`, highest first: 300 in a width of 2 gives 01 2C.
void appendBigEndian(QByteArray& bytes, uint64_t value, int width) {
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8) bytes += char((value >> shift) & 0xFF);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Bytes from 0x80 up do not qualify, so a bare word is plain ASCII and other text needs quotes.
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
    // Plain bytes gather in `utf8` and are decoded as a run, since one character may take several
    // bytes. Escapes that name a UTF-16 unit go straight to `text`, and `flush` must come first to
    // keep the order.
    QByteArray utf8;
    QString text;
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
            // The digits sit at i + 1 to i + 4 and must all lie inside the input. \U00E9 gives
            // 0xE9; a character beyond U+FFFF takes two escapes, whose surrogates meet in `text`.
            if (i + 4 >= input.size()) return std::nullopt;
            char16_t unit = 0;
            for (int k = 1; k <= 4; ++k) {
                const int digit = hexDigit(input[i + k]);
                if (digit < 0) return std::nullopt;
                unit = char16_t(unit << 4 | digit);
            }
            flush();
            text += QChar(unit);
            i += 4;
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                int value = 0;
                int digits = 0;
                // Takes one to three octal digits: \101 is 64 + 0 + 1 = 65, the letter A.
                while (digits < 3 && i < input.size() && input[i] >= '0' && input[i] <= '7') {
                    value = value * 8 + (input[i] - '0');
                    ++i;
                    ++digits;
                }
                // The loop stops one past the last digit; stepping back lets the outer ++i land on
                // the next unread character.
                --i;
                flush();
                text += QChar(char16_t(value & 0xFF));
            } else {
                // Any other escaped character stands for itself, which is how a quote or a
                // backslash gets into the text.
                utf8 += e;
            }
        }
    }
    // `i` must rest on the closing quote, and that must be the last byte. A lone opening quote
    // ends with i = 1 at size 1 and gives none.
    if (i >= input.size() || i != input.size() - 1) return std::nullopt;  // unterminated or trailing bytes
    flush();
    return text;
}

}  // namespace

namespace PropertyListText {

std::optional<QString> decodeText(const QByteArray& bytes) {
    if (isBinary(bytes)) {
        const auto list = BinaryPropertyList::parse(bytes);
        return list ? list->text(list->topObject()) : std::nullopt;
    }
    if (isXml(bytes)) return readXml(bytes).text;
    return decodeOldText(bytes);
}

// The old text form is not tried here: whatever is not XML goes to the binary parser. A list
// without texts gives an empty list, not none.
std::optional<QStringList> decodeTextList(const QByteArray& bytes) {
    if (isXml(bytes)) return readXml(bytes).list;
    const auto list = BinaryPropertyList::parse(bytes);
    if (!list) return std::nullopt;
    const auto references = list->list(list->topObject());
    if (!references) return std::nullopt;
    QStringList texts;
    for (uint64_t reference : *references) {
        if (auto text = list->text(reference)) texts << *text;
    }
    return texts;
}

std::optional<QByteArray> encodeBinary(const QString& text) {
    // Written here rather than by libplist, whose strings end at their first NUL: a comment keeps
    // every character it holds, U+0000 included. One object: the text, ASCII when every character
    // is, else UTF-16 big-endian, as Macs write it.
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    QByteArray bytes("bplist00");
    // Counts UTF-16 units, not bytes, in both forms; the UTF-16 form then writes two bytes for
    // each.
    const uint64_t count = uint64_t(text.size());
    const char kind = ascii ? '\x50' : '\x60';
    // The marker's low half holds a count up to 14, and 15 there says that the count follows. "Hi"
    // starts with 52, and twenty ASCII characters start with 5F 10 14.
    if (count < 15) {
        bytes += char(kind | char(count));
    } else {
        bytes += char(kind | '\x0F');
        // The count follows as an integer object of 1, 2 or 4 bytes (a QString holds fewer than
        // 2^32 characters).
        const int widthPower = count <= 0xFF ? 0 : count <= 0xFFFF ? 1
                                                                   : 2;
        // The low half is the width as a power of two: a count of 300 needs two bytes and is
        // written 11 01 2C.
        bytes += char(0x10 | widthPower);
        appendBigEndian(bytes, count, 1 << widthPower);
    }
    for (const QChar c : text) {
        if (ascii) {
            bytes += char(c.unicode());
        } else {
            bytes += char(c.unicode() >> 8);
            bytes += char(c.unicode() & 0xFF);
        }
    }
    // Taken before the table is appended, so it is the table's own position: for "Hi", 8 + 1 + 2 =
    // 11. The object itself starts at 8, right after "bplist00".
    const uint64_t offsetTable = uint64_t(bytes.size());
    bytes += '\x08';  // the one object's offset, in one byte
    // Trailer: six unused bytes, offset and reference widths, object count, top object, table offset.
    bytes += QByteArray(6, '\0');
    bytes += '\x01';
    bytes += '\x01';
    appendBigEndian(bytes, 1, 8);
    appendBigEndian(bytes, 0, 8);
    appendBigEndian(bytes, offsetTable, 8);
    return bytes;
}

}  // namespace PropertyListText

}  // namespace tavrin
