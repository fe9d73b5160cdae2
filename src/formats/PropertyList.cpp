/*
 * Turns the bytes of a property list into one PlistValue, passing those that start with "bplist"
 * to the binary decoder and everything else to an XML reader built here. The XML path is a
 * recursive descent: a single QXmlStreamReader moves forward through the document, and each
 * successful call of readValue consumes one element, from its start tag to its end tag. The calls
 * share one countdown of values and pass their depth down, which bounds memory and stack. Leaf
 * texts go through small converters that give none for text they cannot read. A none at any level
 * ends the whole decode, so a partial value is not returned.
 */
#include "formats/PropertyList.h"

#include <QDateTime>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>

#include "formats/BinaryPropertyList.h"

namespace tavrin {

namespace PropertyList {
namespace {

// The sign and the 0x prefix are taken off by hand, so that the magnitude can use the full
// unsigned 64-bit range: "-5" gives bits 2^64 - 5 with `negative` set, and "0x1F" gives 31.
std::optional<PlistValue::Integer> integerFromText(QStringView text) {
    text = text.trimmed();
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+')) text = text.mid(1);
    int base = 10;
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        text = text.mid(2);
    }
    // `ok` stays false when nothing is left or a second sign follows, so "", "-" and "+-5" give
    // none.
    bool ok = false;
    const qulonglong magnitude = text.isEmpty() || text.startsWith(u'+') || text.startsWith(u'-')
                                     ? 0
                                     : text.toULongLong(&ok, base);
    if (!ok) return std::nullopt;
    // Minus zero becomes plain zero, so that it equals 0 in Integer's memberwise comparison.
    if (!negative || magnitude == 0) return PlistValue::Integer{magnitude, false};
    // The lowest signed value is -2^63, so a magnitude of exactly 2^63 still passes and anything
    // above it gives none.
    if (magnitude > uint64_t(std::numeric_limits<int64_t>::max()) + 1) return std::nullopt;
    return PlistValue::Integer{~uint64_t(magnitude) + 1, true};
}

std::optional<double> realFromText(QStringView text) {
    text = text.trimmed();
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (ok) return value;
    const QString word = text.toString().toLower();
    if (word == QLatin1String("nan")) return std::numeric_limits<double>::quiet_NaN();
    if (word == QLatin1String("inf") || word == QLatin1String("+inf") || word == QLatin1String("infinity") ||
        word == QLatin1String("+infinity"))
        return std::numeric_limits<double>::infinity();
    if (word == QLatin1String("-inf") || word == QLatin1String("-infinity")) return -std::numeric_limits<double>::infinity();
    return std::nullopt;
}

// Earlier dates come out negative, and milliseconds are kept as a fraction: "2001-01-01T00:01:00Z"
// gives 60.0.
std::optional<PlistValue::Date> dateFromText(QStringView text) {
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime date = QDateTime::fromString(text.trimmed().toString(), Qt::ISODateWithMs);
    if (!date.isValid()) return std::nullopt;
    return PlistValue::Date{double(reference.msecsTo(date)) / 1000.0};
}

// Data in XML is often wrapped and indented, so white space is dropped before the strict decode. A
// character outside Latin-1 becomes a zero byte, which is not Base64 and makes the decode fail.
std::optional<QByteArray> dataFromText(QStringView text) {
    QByteArray base64;
    base64.reserve(text.size());
    for (QChar c : text) {
        if (!c.isSpace()) base64 += c.toLatin1();
    }
    auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    return std::move(decoded.decoded);
}

// The value whose start tag the reader is on; the reader ends on its end tag. Every value counts
// against `budget`, so no document expands to more than BinaryPropertyList::maximumValues.
std::optional<PlistValue> readValue(QXmlStreamReader& reader, int depth, size_t& budget) {
    // Containers count as well as leaves: an array of two strings costs three.
    if (budget == 0) return std::nullopt;
    --budget;
    const QStringView name = reader.name();
    if (name == QLatin1String("array") || name == QLatin1String("dict")) {
        // The outermost value has depth 0, so containers at depths 0 to 99 pass and one at depth
        // 100 is refused, while a leaf there is still read.
        if (depth >= PlistValue::maximumDepth) return std::nullopt;
        if (name == QLatin1String("array")) {
            PlistValue::Array items;
            while (reader.readNextStartElement()) {
                auto item = readValue(reader, depth + 1, budget);
                if (!item) return std::nullopt;
                items.push_back(std::move(*item));
            }
            // readNextStartElement returns false for the end tag and for an error alike; this
            // check tells a finished list from a broken one.
            if (reader.hasError()) return std::nullopt;
            return PlistValue(std::move(items));
        }
        PlistValue::Dictionary entries;
        while (reader.readNextStartElement()) {
            // Entries are pairs of a key element and a value element; a key with no value after it
            // gives none. A repeated key keeps both entries in order, which PlistValue::find
            // relies on to return the last.
            if (reader.name() != QLatin1String("key")) return std::nullopt;
            QString key = reader.readElementText();
            if (reader.hasError() || !reader.readNextStartElement()) return std::nullopt;
            auto item = readValue(reader, depth + 1, budget);
            if (!item) return std::nullopt;
            entries.emplace_back(std::move(key), std::move(*item));
        }
        if (reader.hasError()) return std::nullopt;
        return PlistValue(std::move(entries));
    }

    // Every other value is a leaf: its text, with no element inside it.
    enum class Leaf {
        string,
        integer,
        real,
        date,
        data,
        yes,
        no
    };
    // `name` is a view into the reader's storage, so the kind is settled before readElementText
    // moves the reader on.
    Leaf leaf;
    if (name == QLatin1String("string")) leaf = Leaf::string;
    else if (name == QLatin1String("integer")) leaf = Leaf::integer;
    else if (name == QLatin1String("real")) leaf = Leaf::real;
    else if (name == QLatin1String("date")) leaf = Leaf::date;
    else if (name == QLatin1String("data")) leaf = Leaf::data;
    else if (name == QLatin1String("true")) leaf = Leaf::yes;
    else if (name == QLatin1String("false")) leaf = Leaf::no;
    else return std::nullopt;
    // An element inside the leaf makes readElementText raise an error, caught by the next check.
    QString text = reader.readElementText();
    if (reader.hasError()) return std::nullopt;
    switch (leaf) {
    case Leaf::string: return PlistValue(std::move(text));
    case Leaf::yes: return PlistValue(true);
    case Leaf::no: return PlistValue(false);
    case Leaf::integer: {
        const auto number = integerFromText(text);
        return number ? std::optional(PlistValue(*number)) : std::nullopt;
    }
    case Leaf::real: {
        const auto number = realFromText(text);
        return number ? std::optional(PlistValue(*number)) : std::nullopt;
    }
    case Leaf::date: {
        const auto date = dateFromText(text);
        return date ? std::optional(PlistValue(*date)) : std::nullopt;
    }
    case Leaf::data: {
        auto data = dataFromText(text);
        return data ? std::optional(PlistValue(std::move(*data))) : std::nullopt;
    }
    }
    return std::nullopt;
}

// A <plist> element holding one value, or a value element on its own.
std::optional<PlistValue> decodeXml(const QByteArray& bytes) {
    QXmlStreamReader reader(bytes);
    if (!reader.readNextStartElement()) return std::nullopt;
    const bool wrapped = reader.name() == QLatin1String("plist");
    // Both forms leave the reader on the value's start tag, as readValue requires.
    if (wrapped && !reader.readNextStartElement()) return std::nullopt;
    size_t budget = BinaryPropertyList::maximumValues;
    auto value = readValue(reader, 0, budget);
    if (!value) return std::nullopt;
    if (wrapped && reader.readNextStartElement()) return std::nullopt;  // a second value
    if (reader.hasError()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<PlistValue> decode(const QByteArray& bytes) {
    // The prefix alone decides: a binary list that fails to parse is not tried again as XML.
    if (bytes.startsWith("bplist")) {
        const auto list = BinaryPropertyList::parse(bytes);
        return list ? list->value(list->topObject()) : std::nullopt;
    }
    return decodeXml(bytes);
}

}  // namespace PropertyList

}  // namespace tavrin
