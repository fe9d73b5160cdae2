#include "platform/OwnDescriptorTable.h"

#include <linux/close_range.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tavrin {

namespace OwnDescriptorTable {

bool keepOnly(int kept) {
    const unsigned firstAfter = unsigned(kept < 3 ? 3 : kept + 1);
    // The table is copied only up to the last descriptor kept; the others are never copied.
    if (::syscall(SYS_close_range, firstAfter, ~0U, CLOSE_RANGE_UNSHARE) != 0) return false;
    // Those below it are this thread's copies now: closing them leaves the process's open.
    if (kept > 3) ::syscall(SYS_close_range, 3U, unsigned(kept - 1), 0U);
    return true;
}

}  // namespace OwnDescriptorTable

}  // namespace tavrin
