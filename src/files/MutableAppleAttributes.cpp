/*
 * Fills an editable Finder copy from a view's getters, so that later reads and edits use only the
 * copy's fields.
 */
#include "files/MutableAppleAttributes.h"

namespace tavrin {

// changes_ is not taken over, even when the view is itself an edited copy.
MutableAppleAttributes::MutableAppleAttributes(const AppleAttributeView& view)
    : comments_(view.comments()),
      isStationary_(view.isStationary()),
      icon_(view.icon()),
      creatorCode_(view.creatorCode()),
      typeCode_(view.typeCode()),
      tags_(view.tags()),
      kind_(view.kind()),
      isLocked_(view.isLocked()),
      isNameLocked_(view.isNameLocked()),
      isAlias_(view.isAlias()),
      isPackage_(view.isPackage()),
      lastBackupDate_(view.lastBackupDate()),
      dataSize_(view.dataSize()),
      resourceSize_(view.resourceSize()) {}

}  // namespace tavrin
