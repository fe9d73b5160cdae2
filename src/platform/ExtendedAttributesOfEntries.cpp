/*
 * Reads one Mac attribute of many entries, choosing by the volume's kind between an extended
 * attribute and the entry's "._" file. The three public reads end in the same two ways and answer
 * as lgetxattr does, so a caller need not know where the value was kept. The optional listing
 * beforehand only saves reads of attributes that are not there.
 */
#include "platform/ExtendedAttributesOfEntries.h"

#include "formats/AppleDouble.h"
#include "platform/AttributeAt.h"
#include "platform/ExtendedAttributes.h"
#include "platform/ExtendedAttributesAppleDouble.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

namespace tavrin {

namespace ExtendedAttributes {

// Both keys are built once here, so that a walk builds no key for each entry.
AttributeOfEntries::AttributeOfEntries(const std::string& macName)
    : macName_(macName), userKey_(linuxName(macName)), osxKey_("osx." + macName) {}

ssize_t AttributeOfEntries::read(VolumeKind kind, int folder, const char* name, void* value, size_t size) const {
    switch (kind) {
    case VolumeKind::userNames: return getAttributeAt(folder, name, userKey_.c_str(), value, size);
    case VolumeKind::osxNames: return getAttributeAt(folder, name, osxKey_.c_str(), value, size);
    case VolumeKind::noAttributes: return readAppleDouble(folder, name, value, size);
    }
    // Reached only by a value outside the enumeration, and answered as an absent attribute.
    errno = ENODATA;
    return -1;
}

// Null means that the volume has no key and the value is in the "._" file; `readOfOpened` relies
// on this.
const std::string* AttributeOfEntries::keyOn(VolumeKind kind) const {
    switch (kind) {
    case VolumeKind::userNames: return &userKey_;
    case VolumeKind::osxNames: return &osxKey_;
    case VolumeKind::noAttributes: return nullptr;
    }
    return nullptr;
}

ssize_t AttributeOfEntries::readIfListed(VolumeKind kind, int folder, const char* name, void* value,
                                         size_t size) const {
    // Only where "user." names are listed as they are read: HFS+ keeps some of what it answers
    // (FinderInfo) outside its list of attributes.
    if (kind == VolumeKind::userNames && !mayHaveAttributeAt(folder, name, userKey_.c_str())) {
        // The same errno as a read of an absent attribute gives, so callers handle both alike.
        errno = ENODATA;
        return -1;
    }
    return read(kind, folder, name, value, size);
}

ssize_t AttributeOfEntries::readOfOpened(VolumeKind kind, int item, int folder, const char* name, void* value,
                                         size_t size) const {
    const std::string* key = keyOn(kind);
    // The "._" file is found by folder and name, so the open descriptor is of no help here.
    if (!key) return readAppleDouble(folder, name, value, size);
    if (kind == VolumeKind::userNames && !mayHaveAttribute(item, key->c_str())) {
        errno = ENODATA;
        return -1;
    }
    return ::fgetxattr(item, key->c_str(), value, size);
}

ssize_t AttributeOfEntries::readAppleDouble(int folder, const char* name, void* value, size_t size) const {
    std::error_code error;
    std::optional<ItemInFolder> item;
    // Here `name` may be a whole path, while the "._" name is made from its last part alone: the
    // path is split into an open folder and that part.
    if (folder == AT_FDCWD) {
        item = itemInFolder(name, error);
        if (!item) {
            errno = error.value();
            return -1;
        }
    }
    const int above = item ? item->folder.get() : folder;
    struct stat status {};
    const std::optional<AppleDouble> file =
        readAppleDoubleFile(above, appleDoubleName(item ? item->name : std::string(name)), &status, error);
    const std::optional<QByteArray> bytes = file ? file->value(macName_) : std::nullopt;
    if (!bytes) {
        // A failed read keeps its own error; a file that is absent without an error, or lacks this
        // attribute, gives ENODATA.
        errno = error ? error.value() : ENODATA;
        return -1;
    }
    // Must come before the length check, which would turn the question for the length into ERANGE.
    // For a 32-byte value, size 0 answers 32 and leaves `value` untouched, size 16 fails, and size
    // 64 copies 32 bytes and answers 32.
    if (size == 0) return ssize_t(bytes->size());
    if (size < size_t(bytes->size())) {
        errno = ERANGE;
        return -1;
    }
    std::memcpy(value, bytes->constData(), size_t(bytes->size()));
    return ssize_t(bytes->size());
}

}  // namespace ExtendedAttributes

}  // namespace tavrin
