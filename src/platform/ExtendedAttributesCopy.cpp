/*
 * Carries an item's attributes and its "._" values to the copy, or the "._" file itself along with
 * a rename. A copy takes the sidecar from `sidecarOf` first and hands it to `copyAll`, which
 * stores the item's own attributes, then the sidecar's. Values a volume without attributes refuses
 * gather in one in-memory AppleDouble, written beside the copy at the end. Other failures become
 * lines of text in the answer, and the copying goes on.
 */
#include "platform/ExtendedAttributesCopy.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/ExtendedAttributesAppleDouble.h"
#include "platform/ExtendedAttributesNames.h"
#include "platform/ExtendedAttributesVolume.h"
#include "platform/Log.h"
#include "platform/RenameWithoutReplacing.h"

namespace tavrin {

namespace ExtendedAttributes {

namespace {

// These errors speak of the volume, not of one value: they send values to the "._" file, where
// other errors are reported as losses.
bool refusesAttributes(int error) { return error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS; }

// The value, read whole however it grows meanwhile; -1 with errno when it cannot be.
ssize_t readValue(int fd, const char* name, std::vector<char>& buffer) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = ::fgetxattr(fd, name, nullptr, 0);
        if (size < 0) return -1;
        // The spare byte keeps the size above zero for an empty value, as fgetxattr with size 0
        // answers only the length. The buffer never shrinks, so the caller can reuse it from item
        // to item.
        buffer.resize(std::max(buffer.size(), size_t(size) + 1));
        const ssize_t read = ::fgetxattr(fd, name, buffer.data(), buffer.size());
        if (read >= 0 || errno != ERANGE) return read;
    }
    // The value outgrew its buffer eight times in a row.
    errno = ERANGE;
    return -1;
}

std::string failure(const std::string& what, int error) { return what + " (" + std::strerror(error) + ")"; }

// The Mac's name of a listed attribute: "user." and "osx." names without their prefix, and the
// bare names some drivers list; none for the system's own namespaces, which a copy leaves alone.
std::optional<std::string> macNameOf(const std::string& key) {
    // So "user.com.apple.FinderInfo" and "osx.com.apple.FinderInfo" both give
    // "com.apple.FinderInfo", which `copyAll` then prefixes to suit the destination.
    for (const char* prefix : {"user.", "osx."})
        if (key.rfind(prefix, 0) == 0) return key.substr(std::strlen(prefix));
    for (const char* system : {"security.", "system.", "trusted."})
        if (key.rfind(system, 0) == 0) return std::nullopt;
    return key;
}

}  // namespace

// The read error is dropped here: a file that is missing and one that cannot be read both answer
// none.
std::optional<Sidecar> sidecarOf(int folder, const std::string& itemName) {
    Sidecar sidecar;
    sidecar.name = appleDoubleName(itemName);
    std::error_code error;
    std::optional<AppleDouble> file = readAppleDoubleFile(folder, sidecar.name, &sidecar.status, error);
    if (!file) return std::nullopt;
    sidecar.file = std::move(*file);
    return sidecar;
}

std::vector<std::string> copyAll(int from, const Sidecar* sidecar, int to, int toFolder, const std::string& toName,
                                 std::vector<char>& buffer) {
    std::vector<std::string> refused;
    // Starts with all the sidecar's values and loses each one that no longer needs the file, so
    // that at the end it holds just what has to be written.
    AppleDouble beside = sidecar ? sidecar->file : AppleDouble();
    bool needsBeside = false;

    // HFS+ and APFS keep Mac attributes as "osx." names, FinderInfo as exactly its 32 bytes.
    // Asked only once there is something to store: most items of a tree have no attributes.
    std::optional<bool> osxVolume;
    auto osxNames = [&] {
        if (!osxVolume) osxVolume = takesOsxNames(to);
        return *osxVolume;
    };
    auto keyOf = [&](const std::string& macName) { return (osxNames() ? "osx." : "user.") + macName; };
    // XATTR_CREATE makes an attribute already on the destination fail with EEXIST instead of being
    // overwritten. A FinderInfo of 10 bytes gains 22 NULs on an "osx." volume, a longer one is cut
    // to 32.
    auto store = [&](const std::string& macName, QByteArray value) {
        if (osxNames() && macName == "com.apple.FinderInfo") value = value.left(32).leftJustified(32, '\0');
        return ::fsetxattr(to, keyOf(macName).c_str(), value.constData(), size_t(value.size()), XATTR_CREATE) == 0;
    };

    const NameList names = NameList::ofDescriptor(from);
    // A source on a volume without attributes is no failure: its list is empty and the sidecar may
    // still hold values.
    if (!names.ok() && !refusesAttributes(names.error())) refused.push_back(failure("the list of attributes", names.error()));
    for (const std::string& name : names.names()) {
        const std::optional<std::string> macName = macNameOf(name);
        if (!macName) continue;
        const ssize_t size = readValue(from, name.c_str(), buffer);
        if (size < 0) {
            refused.push_back(failure(name, errno));
            continue;
        }
        const QByteArray value(buffer.data(), qsizetype(size));
        if (store(*macName, value)) {
            // Drops the sidecar's value of the same name, which the loop below would otherwise
            // offer again after the item's own.
            beside.removeValue(*macName);
            continue;
        }
        if (!refusesAttributes(errno)) {
            refused.push_back(failure(name, errno));
            continue;
        }
        beside.setValue(*macName, value);
        needsBeside = true;
    }
    // Once an own attribute was refused there is no use in trying the sidecar's values: they are
    // in `beside` already and go out with it.
    if (sidecar && !needsBeside) {
        for (const std::string& name : sidecar->file.names()) {
            if (!beside.value(name)) continue;  // the item's own attribute came first
            // EEXIST counts as kept: what the destination already holds stays as it is.
            if (store(name, *beside.value(name)) || errno == EEXIST) {
                beside.removeValue(name);
            } else if (refusesAttributes(errno)) {
                // One refusal settles it for the rest. With values A, B and C, where A is stored
                // and B refused, the file gets B and C.
                needsBeside = true;
                break;
            } else {
                refused.push_back(failure(keyOf(name), errno));
            }
        }
    }
    if (!needsBeside) return refused;
    ItemVolume owner;
    struct stat status {};
    // Only the status fields of `owner` are filled: the mode of the source, and the ids this
    // process creates files with.
    if (::fstat(from, &status) == 0) owner.mode = status.st_mode;
    owner.uid = ::geteuid();
    owner.gid = ::getegid();
    // A failed write joins the other refusals, so the caller learns of it from the answer and not
    // by an exception.
    try {
        writeAppleDouble(toFolder, toName, beside, owner);
    } catch (const std::system_error& e) {
        refused.push_back(failure(appleDoubleName(toName), e.code().value()));
    }
    return refused;
}

// Renaming "a" to "b" takes "._a" to "._b"; an item without a "._" file returns quietly.
void carrySidecar(int fromFolder, const std::string& fromName, int toFolder, const std::string& toName) {
    const std::string from = appleDoubleName(fromName);
    const std::string to = appleDoubleName(toName);
    struct stat status {};
    if (::fstatat(fromFolder, from.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode)) return;
    if (const std::error_code error = RenameWithoutReplacing::rename(fromFolder, from.c_str(), toFolder, to.c_str()))
        LOG_WARNING("the AppleDouble file stays behind. name=[" + from + "] destination=[" + to + "] error=[" + error.message() + "]");
}

}  // namespace ExtendedAttributes

}  // namespace tavrin
