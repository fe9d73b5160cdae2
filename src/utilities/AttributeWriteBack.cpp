/*
 * Refuses each attribute write: whichever of the three kinds is asked for, the arguments go unread
 * and a std::system_error with ENOTSUP is thrown, so callers must be ready to catch it.
 */
#include "utilities/AttributeWriteBack.h"

#include <cerrno>
#include <system_error>

namespace AttributeWriteBack {

void updateBasicAttributes(const Path&, const BasicAttributeView&) {
    throw std::system_error(ENOTSUP, std::generic_category(), "updateBasicAttributes");
}

void updatePosixAttributes(const Path&, const PosixFileAttributeView&) {
    throw std::system_error(ENOTSUP, std::generic_category(), "updatePosixAttributes");
}

void updateFinderAttributes(const Path&, const AppleAttributeView&) {
    throw std::system_error(ENOTSUP, std::generic_category(), "updateFinderAttributes");
}

}  // namespace AttributeWriteBack
