/*
 * Takes a one-time snapshot of a basic view and keeps each editable date in step with its exact
 * time.
 */
#include "files/MutableBasicAttributes.h"

namespace tavrin {

MutableBasicAttributes::MutableBasicAttributes(const BasicAttributeView& view)
    : creationDate_(view.creationDate()),
      lastModifiedDate_(view.lastModifiedDate()),
      lastAccessedDate_(view.lastAccessedDate()),
      exactLastModifiedTime_(view.exactLastModifiedTime()),
      exactLastAccessedTime_(view.exactLastAccessedTime()),
      isDirectory_(view.isDirectory()),
      isSymbolicLink_(view.isSymbolicLink()),
      isRegularFile_(view.isRegularFile()),
      isOther_(view.isOther()),
      isInvisible_(view.isInvisible()),
      isExtensionHidden_(view.isExtensionHidden()),
      totalSize_(view.totalSize()) {}

void MutableBasicAttributes::setDate(QDateTime& field, std::optional<struct timespec>& exact, QDateTime date) {
    // Must come before the assignment: afterwards the field would already hold the new date, and
    // the old date's nanoseconds would stay.
    if (exact && date != field) exact.reset();
    changes_.assign(field, std::move(date));
}

}  // namespace tavrin
