#include "files/AttributeWriteBack.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include "platform/ExtendedAttributes.h"
#include "platform/FileDescriptor.h"
#include "platform/FileStatus.h"
#include "platform/FileTimes.h"
#include "platform/FinderInfoAttribute.h"
#include "platform/Log.h"
#include "formats/PropertyListText.h"
#include "platform/SystemError.h"
#include "files/AppleAttributeView.h"
#include "files/DefaultAppleAttributes.h"
#include "files/FileSystem.h"
#include "files/ItemAccess.h"
#include "formats/FourCharCode.h"
#include "files/ItemAttributes.h"
#include "files/MutableBasicAttributes.h"
#include "files/Path.h"
#include "files/PosixFileAttributeView.h"

namespace tavrin {

namespace AttributeWriteBack {
namespace {

FileStatus statusOf(const std::string& file) {
    std::optional<FileStatus> status = FileStatus::of(file, FileStatus::Follow::noFinalLink);
    if (!status) throwSystemError(errno, "statx");
    return *status;
}

// The time to write: none when the item already has it, so that its exact nanoseconds stay as they
// are. A copy that holds the exact time read (its date not changed, or put back) writes and
// compares that time; a date set by hand is one to the millisecond.
std::optional<struct timespec> changedTime(const struct statx_timestamp& present, const QDateTime& wanted,
                                           const std::optional<struct timespec>& exact) {
    if (exact) {
        if (present.tv_sec == exact->tv_sec && present.tv_nsec == exact->tv_nsec) return std::nullopt;
        return exact;
    }
    if (ItemAttributes::date(present) == wanted) return std::nullopt;
    return FileTimes::timeOf(wanted);
}

// Read-modify-write of the item's FinderInfo: bytes that `edit` does not touch are kept, and
// nothing is written when nothing changes (an absent value and 32 zero bytes are the same value).
// A symbolic link holds no FinderInfo of its own, and writing through it would change its target.
void editFinderInfo(const std::string& file, const std::function<void(FinderInfo&)>& edit) {
    if (statusOf(file).isSymbolicLink()) throwSystemError(ENOTSUP, "FinderInfo of a symbolic link");
    const QByteArray stored = ExtendedAttributes::getExisting(file, ExtendedAttributes::finderInfo).value_or(QByteArray());
    const FinderInfo before(stored);
    FinderInfo after = before;
    edit(after);
    const QByteArray unchanged = before.bytes().isEmpty() ? QByteArray(FinderInfo::size, '\0') : before.bytes();
    if (after.bytes().isEmpty() || after.bytes() == unchanged) return;
    // Bytes past the 32 of the value are not ours to drop.
    ExtendedAttributes::set(file, ExtendedAttributes::finderInfo, after.bytes() + stored.mid(FinderInfo::size));
}

void writeComment(const std::string& file, const std::optional<QString>& present, const std::optional<QString>& wanted) {
    if (present == wanted) return;
    if (!wanted) {
        ExtendedAttributes::remove(file, ExtendedAttributes::finderComment);
        return;
    }
    const std::optional<QByteArray> encoded = PropertyListText::encodeBinary(*wanted);
    if (!encoded) throwSystemError(EINVAL, "encoding the comment");
    ExtendedAttributes::set(file, ExtendedAttributes::finderComment, *encoded);
}

// The code to write when the wanted text differs from the present one; 0 stands for no code.
std::optional<uint32_t> changedCode(const std::optional<QString>& present, const std::optional<QString>& wanted) {
    if (present == wanted) return std::nullopt;
    return wanted ? FourCharCode::fromString(*wanted) : 0u;
}

}  // namespace

void updateBasicAttributes(const Path& path, const BasicAttributeView& values) {
    const auto* copy = dynamic_cast<const MutableBasicAttributes*>(&values);
    if (!copy || !copy->hasChanges()) return;
    // The item read, through the folder it was found in, or refused.
    const ItemAccess access(path);
    const std::string& file = access.path();
    const FileStatus status = statusOf(file);

    // Linux cannot set a birth time; a copy that keeps the item's creation date writes fine.
    if (const std::optional<QDateTime> creation = copy->creationDate()) {
        if (!status.birthTime || ItemAttributes::date(*status.birthTime) != *creation)
            throw std::system_error(ENOTSUP, std::generic_category());
    }
    FileTimes::set(file, changedTime(status.accessTime, copy->lastAccessedDate(), copy->exactLastAccessedTime()),
                   changedTime(status.modificationTime, copy->lastModifiedDate(), copy->exactLastModifiedTime()));

    const FinderInfo present = status.isSymbolicLink() ? FinderInfo() : FinderInfoAttribute::read(file);
    // A name starting with "." hides the item whatever its flag says.
    const bool presentlyInvisible = path.name().startsWith('.') || present.hasFlag(FinderInfo::invisible);
    if (copy->isInvisible() != presentlyInvisible)
        editFinderInfo(file, [&](FinderInfo& info) { info.setFlag(FinderInfo::invisible, copy->isInvisible()); });

    const bool presentlyExtensionHidden = present.extendedFlags() & FinderInfo::hiddenExtension;
    if (copy->isExtensionHidden() != presentlyExtensionHidden)
        editFinderInfo(file, [&](FinderInfo& info) {
            info.setExtendedFlag(FinderInfo::hiddenExtension, copy->isExtensionHidden());
        });
}

void updatePosixAttributes(const Path& path, const PosixFileAttributeView& values) {
    // The item read, through the folder it was found in, or refused.
    const ItemAccess access(path);
    const std::string& file = access.path();
    // The item the view describes, held by a descriptor that does not follow a final link and needs
    // no access to the contents; the mode is read from it and written to it, so a link swapped in
    // meanwhile cannot redirect the write.
    std::error_code error;
    const FileDescriptor item = FileDescriptor::openAt(AT_FDCWD, file.c_str(), O_PATH | O_NOFOLLOW, error);
    if (!item) throw std::system_error(error, "open");
    const std::optional<FileStatus> status = FileStatus::ofDescriptor(item.get());
    if (!status) throwSystemError(errno, "statx");
    // chmod would change the link's target, and Linux has no lchmod.
    if (status->isSymbolicLink())
        throw std::system_error(ENOTSUP, std::generic_category(),
                                "the permissions of a symbolic link cannot be changed");
    // Only the six read and write bits are the view's; execute, set-id and sticky bits are kept.
    const mode_t mode = (status->mode & 07777 & ~mode_t(0666)) | (values.permissions().rawValue() & 0666);
    // fchmod refuses a descriptor opened with O_PATH; its name under /proc reaches the same item.
    const std::string held = "/proc/self/fd/" + std::to_string(item.get());
    if (::chmod(held.c_str(), mode) != 0) throwSystemError(errno, "chmod");
}

void updateFinderAttributes(const Path& path, const AppleAttributeView& values) {
    // The item read, through the folder it was found in, or refused.
    const ItemAccess access(path);
    const std::string& file = access.path();
    // The present values without the kind: nothing of the file is read, so an access date just
    // written by the basic write-back stays as it was written.
    std::optional<ItemAttributes> snapshot =
        ItemAttributes::read(file, path.name(), ItemAttributes::KindFrom::nameOnly);
    if (!snapshot) throwSystemError(ENOENT, "reading the Finder attributes");
    const bool isFolder = snapshot->status.isDirectory();
    const DefaultAppleAttributes present(path, std::make_shared<const ItemAttributes>(std::move(*snapshot)));
    // The wanted comment is the one the view was read with: a view read before edits restores it.
    writeComment(file, present.comments(), values.commentsWhenRead());

    const std::optional<uint32_t> creator = changedCode(present.creatorCode(), values.creatorCode());
    const std::optional<uint32_t> type = changedCode(present.typeCode(), values.typeCode());
    if (!creator && !type) return;
    try {
        // A folder's FinderInfo holds its window's rectangle where a file's holds the codes.
        if (isFolder) throwSystemError(ENOTSUP, "type and creator codes of a folder");
        editFinderInfo(file, [&](FinderInfo& info) {
            if (creator) info.setCreatorCode(*creator);
            if (type) info.setTypeCode(*type);
        });
    } catch (const std::system_error& error) {
        // Logged, and handed on: a code that was not stored is no success to report.
        LOG_ERROR("failed to save attributes. path=" + path.description() + " error=" +
                  QString::fromStdString(error.code().message()));
        throw;
    }
}

}  // namespace AttributeWriteBack

}  // namespace tavrin
