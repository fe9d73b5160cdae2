#pragma once

#include <memory>
#include <optional>

#include "files/HfsResourceFork.h"

namespace tavrin {

class AppleAttributeView;

// The resource fork of the item a Finder view describes: none unless the item has the
// "com.apple.ResourceFork" attribute. Each call makes a new reader, which keeps the view and reads
// the attribute afresh at every lookup.
std::optional<HfsResourceFork> resourceFork(std::shared_ptr<const AppleAttributeView> view);

}  // namespace tavrin
