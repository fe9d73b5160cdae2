#pragma once

namespace tavrin {

// In a process of several threads every open and close takes the lock of the one descriptor
// table they share, and a walk of many small folders from many threads spends most of its time
// waiting for it. A thread that opens, uses and closes every descriptor it has itself can take a
// table of its own instead.
namespace OwnDescriptorTable {

// Gives the calling thread a table of its own that holds only the standard streams and `kept`
// (-1: none), at the same numbers; false where the kernel cannot (the thread then goes on sharing
// the process's table, untouched, which costs only speed). From then on nothing on the thread
// may use another descriptor of the process's table (a log's file or socket among them: see
// Log::KeptLines), and what it opens means nothing to other threads: it must close it itself.
bool keepOnly(int kept);

}  // namespace OwnDescriptorTable

}  // namespace tavrin
