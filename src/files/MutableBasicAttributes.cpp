/*
 * Takes a snapshot of a basic view, from which the copy's own getters then answer.
 */
#include "files/MutableBasicAttributes.h"

namespace tavrin {

// Fields are initialised directly, not through changes_.assign, so the copying itself raises no
// change.
MutableBasicAttributes::MutableBasicAttributes(const BasicAttributeView& view)
    : creationDate_(view.creationDate()),
      lastModifiedDate_(view.lastModifiedDate()),
      lastAccessedDate_(view.lastAccessedDate()),
      isDirectory_(view.isDirectory()),
      isSymbolicLink_(view.isSymbolicLink()),
      isRegularFile_(view.isRegularFile()),
      isOther_(view.isOther()),
      isInvisible_(view.isInvisible()),
      isExtensionHidden_(view.isExtensionHidden()),
      totalSize_(view.totalSize()) {}

}  // namespace tavrin
