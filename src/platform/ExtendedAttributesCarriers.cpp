/*
 * Maps a macOS attribute name to the Linux keys that may hold it, and converts between the bytes
 * stored under such a key and the attribute's own value. Each candidate key is tagged with a form,
 * and valueIn and storedWith switch on that form, one to extract the value and the other to build
 * the bytes to store. Server records are checked before FinderInfo is taken from them, and one
 * that fails the check yields none.
 */
#include "platform/ExtendedAttributesCarriers.h"

#include "formats/AppleDouble.h"

#include <QtEndian>

namespace tavrin {

namespace ExtendedAttributes {

namespace {

constexpr const char* finderInfoName = "com.apple.FinderInfo";
constexpr const char* resourceForkName = "com.apple.ResourceFork";
const std::string streamPrefix = "user.DosStream.";
const std::string streamSuffix = ":$DATA";
const std::string netatalkMetadata = "user.org.netatalk.Metadata";
// Strings at namespace scope are initialised from top to bottom, so the prefix and suffix must
// stay above the names built from them.
const std::string afpInfoStream = streamPrefix + "AFP_AfpInfo" + streamSuffix;
const std::string afpResourceStream = streamPrefix + "AFP_Resource" + streamSuffix;
constexpr uint32_t afpSignature = 0x41465000;  // "AFP\0"
constexpr uint32_t afpVersion = 0x00000100;
constexpr qsizetype afpInfoSize = 60;
constexpr qsizetype afpFinderInfoOffset = 16;

// The name as Samba's default character mapping stores it: ':' is U+F022.
std::string privateUseColons(const std::string& name) {
    // Going byte by byte is sound in UTF-8, where ':' never occurs inside a longer sequence. "a:b"
    // becomes five bytes.
    std::string mapped;
    for (const char c : name) {
        if (c == ':') mapped += "\xEF\x80\xA2";
        else mapped += c;
    }
    return mapped;
}

// A stream's bytes without the NUL the server adds.
QByteArray withoutTrailingNul(const QByteArray& stored) {
    // Only one NUL goes, so a value that itself ends in NUL survives the round trip through
    // storedWith.
    return stored.endsWith('\0') ? stored.chopped(1) : stored;
}

bool isAfpInfo(const QByteArray& bytes) {
    // The size test must come first: it keeps both four-byte reads inside the buffer.
    return bytes.size() >= afpInfoSize && qFromBigEndian<uint32_t>(bytes.constData()) == afpSignature &&
           qFromBigEndian<uint32_t>(bytes.constData() + 4) == afpVersion;
}

}  // namespace

std::vector<Carrier> carriersOf(const std::string& macName) {
    // Order matters to a caller that takes the first key present: the "user." name wins over the
    // server's.
    std::vector<Carrier> carriers{{"user." + macName, Carrier::Form::plain},
                                  {"osx." + macName, Carrier::Form::plain},
                                  {macName, Carrier::Form::plain}};
    if (macName == finderInfoName) {
        carriers.push_back({netatalkMetadata, Carrier::Form::netatalkMetadata});
        carriers.push_back({afpInfoStream, Carrier::Form::afpInfo});
    } else if (macName == resourceForkName) {
        carriers.push_back({afpResourceStream, Carrier::Form::stream});
    } else {
        carriers.push_back({streamPrefix + privateUseColons(macName) + streamSuffix, Carrier::Form::stream});
        // A name with a colon may also be stored unmapped, so both spellings are candidates.
        if (macName.find(':') != std::string::npos)
            carriers.push_back({streamPrefix + macName + streamSuffix, Carrier::Form::stream});
    }
    return carriers;
}

bool isServerCarrier(const std::string& key) {
    // rfind with position 0 matches only at the start of the key.
    return key == netatalkMetadata || key.rfind(streamPrefix, 0) == 0;
}

std::optional<QByteArray> valueIn(const Carrier& carrier, const QByteArray& stored) {
    switch (carrier.form) {
    case Carrier::Form::plain: return stored;
    case Carrier::Form::stream: return withoutTrailingNul(stored);
    case Carrier::Form::afpInfo:
        if (!isAfpInfo(stored)) return std::nullopt;
        return stored.mid(afpFinderInfoOffset, AppleDouble::finderInfoSize);
    case Carrier::Form::netatalkMetadata: {
        const std::optional<AppleDouble> header = AppleDouble::decode(stored);
        if (!header) return std::nullopt;
        // A readable header without FinderInfo gives zeros, not none.
        return header->value(finderInfoName).value_or(QByteArray(AppleDouble::finderInfoSize, '\0'));
    }
    }
    return std::nullopt;
}

std::optional<QByteArray> storedWith(const Carrier& carrier, const QByteArray& stored, const QByteArray& value) {
    switch (carrier.form) {
    case Carrier::Form::plain: return value;
    case Carrier::Form::stream: return value + '\0';
    case Carrier::Form::afpInfo: {
        if (!isAfpInfo(stored)) return std::nullopt;
        QByteArray out = stored;
        // Cutting or zero-padding the value to the field's exact size keeps the record's length
        // and its other bytes unchanged.
        out.replace(afpFinderInfoOffset, AppleDouble::finderInfoSize,
                    value.left(AppleDouble::finderInfoSize).leftJustified(AppleDouble::finderInfoSize, '\0'));
        return out;
    }
    case Carrier::Form::netatalkMetadata: return AppleDouble::withFinderInfoInPlace(stored, value);
    }
    return std::nullopt;
}

}  // namespace ExtendedAttributes

}  // namespace tavrin
