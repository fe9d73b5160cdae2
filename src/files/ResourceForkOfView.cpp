/*
 * Tests the view once for the attribute, then moves the shared pointer into a closure, giving the
 * reader a way to fetch bytes, not the bytes.
 */
#include "files/ResourceForkOfView.h"

#include "platform/ExtendedAttributes.h"
#include "files/AppleAttributeView.h"

namespace tavrin {

std::optional<HfsResourceFork> resourceFork(std::shared_ptr<const AppleAttributeView> view) {
    if (!view || !view->hasExtendedAttribute(ExtendedAttributes::resourceFork)) return std::nullopt;
    return HfsResourceFork([view = std::move(view)] { return view->extendedAttribute(ExtendedAttributes::resourceFork); });
}

}  // namespace tavrin
