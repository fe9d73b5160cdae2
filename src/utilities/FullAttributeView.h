#pragma once

#include "utilities/AppleAttributeView.h"
#include "utilities/BasicAttributeView.h"
#include "utilities/PosixFileAttributeView.h"

// All three views of one item together.
class FullAttributeView : public AppleAttributeView, public BasicAttributeView, public PosixFileAttributeView {};
