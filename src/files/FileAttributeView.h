#pragma once

namespace tavrin {

// The common base of the attribute views; it declares nothing of its own.
class FileAttributeView {
public:
    virtual ~FileAttributeView() = default;
};

}  // namespace tavrin
