#pragma once

#include "files/AppleAttributeView.h"
#include "files/BasicAttributeView.h"
#include "files/PosixFileAttributeView.h"

namespace tavrin {

// All three views of one item together.
class FullAttributeView : public AppleAttributeView, public BasicAttributeView, public PosixFileAttributeView {};

}  // namespace tavrin
