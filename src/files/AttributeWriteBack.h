#pragma once

namespace tavrin {

class AppleAttributeView;
class BasicAttributeView;
class Path;
class PosixFileAttributeView;

// How the default file system writes edited views back to an item. Each throws std::system_error.
namespace AttributeWriteBack {

void updateBasicAttributes(const Path& path, const BasicAttributeView& values);
void updatePosixAttributes(const Path& path, const PosixFileAttributeView& values);
void updateFinderAttributes(const Path& path, const AppleAttributeView& values);

}  // namespace AttributeWriteBack

}  // namespace tavrin
