#pragma once

#include <cstdint>

namespace tavrin {

// The record getdents64 fills in; the kernel's layout.
struct LinuxDirent64 {
    uint64_t d_ino;
    int64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[];
};

}  // namespace tavrin
