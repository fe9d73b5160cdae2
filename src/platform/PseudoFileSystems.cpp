/*
 * Recognises kernel-view file systems by a linear search of a fixed table of magic numbers.
 */
#include "platform/PseudoFileSystems.h"

#include <linux/magic.h>

#include <algorithm>
#include <array>

namespace tavrin {

bool isPseudoFileSystem(long type) {
    // Types not listed, tmpfs among them, count as holding files. Keep the array size exact: a
    // spare slot would be zero and match type 0.
    static constexpr std::array<long, 17> types = {
        PROC_SUPER_MAGIC, SYSFS_MAGIC, DEVPTS_SUPER_MAGIC, CGROUP_SUPER_MAGIC, CGROUP2_SUPER_MAGIC,
        DEBUGFS_MAGIC, TRACEFS_MAGIC, SECURITYFS_MAGIC, PSTOREFS_MAGIC, BPF_FS_MAGIC,
        0x62656570 /*configfs*/, 0x65735543 /*fusectl*/, 0x19800202 /*mqueue*/, BINFMTFS_MAGIC, EFIVARFS_MAGIC,
        SELINUX_MAGIC, NSFS_MAGIC};
    return std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace tavrin
