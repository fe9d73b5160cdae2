#pragma once

#include <functional>

class QThreadPool;

namespace tavrin {

// The two dispatch helpers every subsystem uses.
namespace Dispatch {

// Runs `work` on the main thread: at once when already there, otherwise queued and asynchronous.
void onMain(std::function<void()> work);

// Runs `work` on the main thread and waits for it to finish (at once when already there).
void onMainAndWait(std::function<void()> work);

// Runs `work` on the shared background queue (a concurrent pool of worker threads).
void inBackground(std::function<void()> work);

// The pool behind `inBackground`, for tests that wait for background work to drain.
QThreadPool& backgroundQueue();

bool isMainThread();

}  // namespace Dispatch

}  // namespace tavrin
