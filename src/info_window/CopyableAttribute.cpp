/*
 * Gives the text to copy for one attribute of an item. copyableText() picks the source by
 * attribute: the basic view, the Finder view, the resource fork or the path itself. The small
 * helpers above it fetch a view and pass a missing one on as no text, so the cases need no null
 * checks of their own. The raw value functions convert an attribute to an integer and back.
 */
#include "info_window/CopyableAttribute.h"

#include "files/AppleAttributeView.h"
#include "files/BasicAttributeView.h"
#include "files/FileSystem.h"
#include "files/ResourceForkOfView.h"
#include "formatters/Dates.h"
#include "formatters/FileSizeFormatter.h"
#include "info_window/HfsPath.h"

namespace tavrin::info {

namespace {

std::shared_ptr<const BasicAttributeView> basicView(const Path& item) {
    return item.fileSystem() ? item.fileSystem()->basicAttributes(item) : nullptr;
}

std::shared_ptr<const AppleAttributeView> finderView(const Path& item) {
    return item.fileSystem() ? item.fileSystem()->finderAttributes(item) : nullptr;
}

// Any missing link, be it the view, the fork or the version in it, gives no text.
std::optional<QString> version(const Path& item) {
    const auto view = finderView(item);
    if (!view) return std::nullopt;
    std::optional<HfsResourceFork> fork = resourceFork(view);
    return fork ? fork->version() : std::nullopt;
}

std::optional<QString> dateText(const std::optional<QDateTime>& date) {
    // An invalid date is treated like an absent one, so it is never formatted.
    if (!date || !date->isValid()) return std::nullopt;
    return Dates::string(*date);
}

// `read` has to return an optional text itself, so an attribute absent from the view and a missing
// view look the same to the caller.
template <class Read>
std::optional<QString> fromBasic(const Path& item, const Read& read) {
    const auto view = basicView(item);
    return view ? read(*view) : std::nullopt;
}

template <class Read>
std::optional<QString> fromFinder(const Path& item, const Read& read) {
    const auto view = finderView(item);
    return view ? read(*view) : std::nullopt;
}

}  // namespace

std::optional<CopyableAttribute> copyableAttributeFromRaw(int raw) {
    // Rejects numbers outside the range before the cast. This relies on the enumerators running
    // without gaps from the first one named here to the last.
    if (raw < int(CopyableAttribute::kindDescription) || raw > int(CopyableAttribute::hfsParent)) return std::nullopt;
    return static_cast<CopyableAttribute>(raw);
}

int rawValue(CopyableAttribute attribute) { return static_cast<int>(attribute); }

std::optional<QString> copyableText(const Path& item, CopyableAttribute attribute) {
    using A = CopyableAttribute;
    switch (attribute) {
    case A::kindDescription: return fromFinder(item, [](const AppleAttributeView& view) { return view.kind(); });
    case A::shortVersion:
    case A::longVersion: return version(item);
    // Unlike the other view attributes, the size always yields a text: without a view the
    // formatter words the unknown size. A known size is given as bytes alone, such as "1,234,567
    // bytes".
    case A::sizeInfo: {
        const auto view = basicView(item);
        FileSizeFormatter formatter;
        formatter.setActualBytesOnly(true);
        return formatter.string(view ? view->totalSize() : FileSize::Unknown);
    }
    // No text is offered for these two.
    case A::forkSizes:
    case A::backupDate: return std::nullopt;
    case A::createdDate:
        return fromBasic(item, [](const BasicAttributeView& view) { return dateText(view.creationDate()); });
    case A::modifiedDate:
        return fromBasic(item, [](const BasicAttributeView& view) { return dateText(view.lastModifiedDate()); });
    case A::accessedDate:
        return fromBasic(item, [](const BasicAttributeView& view) { return dateText(view.lastAccessedDate()); });
    case A::fileType: return fromFinder(item, [](const AppleAttributeView& view) { return view.typeCode(); });
    case A::creator: return fromFinder(item, [](const AppleAttributeView& view) { return view.creatorCode(); });
    case A::path: return item.description();
    case A::hfsPath: return HfsPath::of(item);
    case A::parent: {
        const std::optional<Path> parent = item.parent();
        // An item without a parent is shown as lying in "/".
        return parent ? parent->description() : QStringLiteral("/");
    }
    case A::hfsParent: {
        const std::optional<Path> parent = item.parent();
        // The HFS form has no "/" to fall back on, so the item's volume stands in for the parent.
        return parent ? HfsPath::of(*parent) : item.volume();
    }
    }
    // Reached just for a value outside the enumerators handled above.
    return std::nullopt;
}

}  // namespace tavrin::info
