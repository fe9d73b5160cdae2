#pragma once

#include <system_error>

#include "store/StoreEvent.h"

namespace tavrin::info {

// Writing the pending edits failed and was rolled back; the edits stay pending.
struct ChangesFailed : StoreEvent {
    std::error_code error;
    explicit ChangesFailed(std::error_code error) : error(error) {}
};

}  // namespace tavrin::info
