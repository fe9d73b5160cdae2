#include "platform/ExtendedAttributes.h"

#include "formats/AppleDouble.h"
#include "formats/FinderInfo.h"
#include "platform/ExtendedAttributesAppleDouble.h"
#include "platform/ExtendedAttributesCarriers.h"
#include "platform/ExtendedAttributesNames.h"
#include "platform/ExtendedAttributesVolume.h"
#include "platform/SystemError.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <system_error>

namespace tavrin {

namespace ExtendedAttributes {

std::string linuxName(const std::string& macName) { return "user." + macName; }

namespace {

bool refusesAttributes(int error) { return error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS; }

// The attribute's bytes, or none with `error` set to the failing call's errno.
std::optional<QByteArray> readKey(const std::string& path, const std::string& key, int& error) {
    // The value may grow between sizing and reading: retry on ERANGE and trust the length that the
    // reading call reports, so that a racing writer never yields "absent" nor stale bytes.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = ::lgetxattr(path.c_str(), key.c_str(), nullptr, 0);
        if (size < 0) {
            error = errno;
            return std::nullopt;
        }
        QByteArray buffer(qsizetype(size) + 1, '\0');
        const ssize_t read = ::lgetxattr(path.c_str(), key.c_str(), buffer.data(), size_t(buffer.size()));
        if (read >= 0) {
            buffer.truncate(qsizetype(read));
            return buffer;
        }
        error = errno;
        if (error != ERANGE) return std::nullopt;
    }
    return std::nullopt;
}

// Where the item's value of a Mac attribute lives now.
struct Place {
    enum class Kind {
        absent,
        attribute,
        appleDouble
    } kind = Kind::absent;
    Carrier carrier{};
};

// One listing of the item's names answers for every carrier at once, so that an item without the
// attribute costs no failed call; only an item whose volume has no attributes, or a server's
// item, is looked for in its "._" file.
Place placeOf(const std::string& path, const std::string& name, int& error) {
    const NameList names = NameList::of(path);
    if (!names.ok() && !refusesAttributes(names.error())) {
        error = names.error();
        return {Place::Kind::absent};
    }
    if (names.ok()) {
        for (const Carrier& carrier : carriersOf(name))
            if (names.contains(carrier.key)) return {Place::Kind::attribute, carrier};
    }
    const std::optional<ItemVolume> volume = volumeOf(path);
    if (!volume) {
        error = errno;
        return {Place::Kind::absent};
    }
    if (!names.ok()) noteNoAttributes(*volume);
    if (!names.ok() || volume->kind == VolumeKind::noAttributes) return {Place::Kind::appleDouble};
    if (name == resourceFork && names.any(isServerCarrier)) return {Place::Kind::appleDouble};
    error = ENODATA;
    return {Place::Kind::absent};
}

std::optional<QByteArray> readAppleDoubleValue(const std::string& path, const std::string& name, int& error) {
    std::error_code failure;
    const std::optional<ItemInFolder> item = itemInFolder(path, failure);
    if (item) {
        const AppleDouble file = readAppleDouble(item->folder.get(), item->name, failure);
        if (!failure) {
            std::optional<QByteArray> value = file.value(name);
            if (!value) error = ENODATA;
            return value;
        }
    }
    error = failure.value();
    return std::nullopt;
}

std::optional<QByteArray> read(const std::string& path, const std::string& name, int& error) {
    const Place place = placeOf(path, name, error);
    switch (place.kind) {
    case Place::Kind::absent: return std::nullopt;
    case Place::Kind::appleDouble: return readAppleDoubleValue(path, name, error);
    case Place::Kind::attribute: {
        const std::optional<QByteArray> stored = readKey(path, place.carrier.key, error);
        if (!stored) return std::nullopt;
        std::optional<QByteArray> value = valueIn(place.carrier, *stored);
        if (!value) error = ENODATA;
        return value;
    }
    }
    return std::nullopt;
}

// Reads, changes and writes back the item's "._" file; `change` answers false when there was
// nothing to change (a value to remove that is not there).
template <typename Change>
void editAppleDouble(const std::string& path, const ItemVolume& volume, const std::string& name, Change change) {
    // A link holds no metadata of its own, and a "._" file beside it would be its target's to a Mac.
    if (S_ISLNK(volume.mode)) throwSystemError(EPERM, name);
    std::error_code error;
    const std::optional<ItemInFolder> item = itemInFolder(path, error);
    if (!item) throw std::system_error(error, name);
    AppleDouble file = readAppleDouble(item->folder.get(), item->name, error);
    if (error) throw std::system_error(error, name);
    if (!change(file)) throwSystemError(ENODATA, name);
    writeAppleDouble(item->folder.get(), item->name, file, volume);
}

ItemVolume volumeOrThrow(const std::string& path, const std::string& name) {
    const std::optional<ItemVolume> volume = volumeOf(path);
    if (!volume) throwSystemError(errno, name);
    return *volume;
}

void setKey(const std::string& path, const std::string& key, const QByteArray& data, const std::string& name) {
    if (::lsetxattr(path.c_str(), key.c_str(), data.constData(), size_t(data.size()), 0) != 0)
        throwSystemError(errno, "setxattr " + name);
}

// The listed carrier other than the "user." name that now holds the item's value, if any.
std::optional<Carrier> serverCarrier(const NameList& names, const std::string& name) {
    if (!names.ok() || names.contains(linuxName(name))) return std::nullopt;
    for (const Carrier& carrier : carriersOf(name))
        if (isServerCarrier(carrier.key) && names.contains(carrier.key)) return carrier;
    return std::nullopt;
}

}  // namespace

std::optional<QByteArray> get(const std::string& path, const std::string& name) {
    int error = 0;
    return read(path, name, error);
}

int64_t length(const std::string& path, const std::string& name) {
    int error = 0;
    const Place place = placeOf(path, name, error);
    if (place.kind == Place::Kind::attribute && place.carrier.form == Carrier::Form::plain) {
        const ssize_t size = ::lgetxattr(path.c_str(), place.carrier.key.c_str(), nullptr, 0);
        return size > 0 ? int64_t(size) : 0;
    }
    if (place.kind == Place::Kind::absent) return 0;
    const std::optional<QByteArray> bytes = read(path, name, error);
    return bytes ? int64_t(bytes->size()) : 0;
}

std::optional<QByteArray> getExisting(const std::string& path, const std::string& name) {
    int error = 0;
    std::optional<QByteArray> bytes = read(path, name, error);
    if (!bytes && error != ENODATA) throwSystemError(error, "getxattr " + name);
    return bytes;
}

void set(const std::string& path, const std::string& name, const QByteArray& data) {
    const ItemVolume volume = volumeOrThrow(path, name);
    auto intoAppleDouble = [&] {
        editAppleDouble(path, volume, name, [&](AppleDouble& file) {
            file.setValue(name, data);
            return true;
        });
    };
    switch (volume.kind) {
    case VolumeKind::osxNames:
        // The HFS+ driver takes FinderInfo only as exactly its 32 bytes.
        setKey(path, "osx." + name, name == finderInfo ? data.left(FinderInfo::size).leftJustified(FinderInfo::size, '\0') : data, name);
        return;
    case VolumeKind::noAttributes: intoAppleDouble(); return;
    case VolumeKind::userNames: break;
    }
    const NameList names = NameList::of(path);
    if (!names.ok() && !refusesAttributes(names.error())) throwSystemError(names.error(), "listxattr " + name);
    if (const std::optional<Carrier> carrier = serverCarrier(names, name)) {
        int error = 0;
        const std::optional<QByteArray> stored = readKey(path, carrier->key, error);
        if (!stored) throwSystemError(error, "getxattr " + name);
        const std::optional<QByteArray> rewritten = storedWith(*carrier, *stored, data);
        if (!rewritten) throwSystemError(EINVAL, "rewriting " + carrier->key);
        setKey(path, carrier->key, *rewritten, name);
        return;
    }
    if (names.ok() && name == resourceFork && !names.contains(linuxName(name)) && names.any(isServerCarrier)) {
        intoAppleDouble();
        return;
    }
    if (::lsetxattr(path.c_str(), linuxName(name).c_str(), data.constData(), size_t(data.size()), 0) == 0) return;
    const int error = errno;
    if (!refusesAttributes(error) || S_ISLNK(volume.mode)) throwSystemError(error, "setxattr " + name);
    noteNoAttributes(volume);
    intoAppleDouble();
}

void remove(const std::string& path, const std::string& name) {
    const ItemVolume volume = volumeOrThrow(path, name);
    auto fromAppleDouble = [&] {
        editAppleDouble(path, volume, name, [&](AppleDouble& file) { return file.removeValue(name); });
    };
    auto removeKey = [&](const std::string& key) {
        if (::lremovexattr(path.c_str(), key.c_str()) != 0) throwSystemError(errno, "removexattr " + name);
    };
    switch (volume.kind) {
    case VolumeKind::osxNames: removeKey("osx." + name); return;
    case VolumeKind::noAttributes: fromAppleDouble(); return;
    case VolumeKind::userNames: break;
    }
    const NameList names = NameList::of(path);
    if (!names.ok() && !refusesAttributes(names.error())) throwSystemError(names.error(), "listxattr " + name);
    if (const std::optional<Carrier> carrier = serverCarrier(names, name)) {
        if (carrier->form == Carrier::Form::stream) {
            removeKey(carrier->key);
            return;
        }
        // The server's record holds more than the FinderInfo: zero it in place.
        set(path, name, QByteArray(FinderInfo::size, '\0'));
        return;
    }
    if (names.ok() && name == resourceFork && !names.contains(linuxName(name)) && names.any(isServerCarrier)) {
        fromAppleDouble();
        return;
    }
    if (::lremovexattr(path.c_str(), linuxName(name).c_str()) == 0) return;
    const int error = errno;
    if (!refusesAttributes(error) || S_ISLNK(volume.mode)) throwSystemError(error, "removexattr " + name);
    noteNoAttributes(volume);
    fromAppleDouble();
}

}  // namespace ExtendedAttributes

}  // namespace tavrin
