/*
 * Answers owner, group and permissions from an item status read beforehand.
 */
#include "files/DefaultPosixAttributes.h"

#include "platform/AccountNames.h"

namespace tavrin {

namespace {
const QString kNoName = QStringLiteral("????");
}

// `attrs` must not be null: attrs_ is declared before owner_ and group_ because their initialisers
// read it.
DefaultPosixAttributes::DefaultPosixAttributes(Path file, std::shared_ptr<const ItemAttributes> attrs)
    : file_(std::move(file)), attrs_(std::move(attrs)),
      owner_(AccountNames::userName(attrs_->status.uid).value_or(kNoName)),
      group_(AccountNames::groupName(attrs_->status.gid).value_or(kNoName)) {}

// Keeps the read and write bits alone: mode 0755 gives 0644.
FilePermissions DefaultPosixAttributes::permissions() const { return FilePermissions(attrs_->status.mode & 0666); }

}  // namespace tavrin
