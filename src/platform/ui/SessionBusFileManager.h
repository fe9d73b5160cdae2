#pragma once

#include <chrono>

#include "platform/FileManagerControl.h"

namespace tavrin {

// The file manager that owns "org.freedesktop.FileManager1" on the session bus. Quitting sends
// SIGTERM to the process the bus names as the owner, and only to a process of our own user;
// relaunching waits until the name is released and then asks the bus to start the service again
// (D-Bus activation).
class SessionBusFileManager : public FileManagerControl {
public:
    // The session bus is reached only when the file manager is asked to quit.
    explicit SessionBusFileManager(std::chrono::milliseconds quitTimeout = std::chrono::seconds(10));

    void quit(bool relaunch, Completion done) override;

private:
    std::chrono::milliseconds quitTimeout_;
};

}  // namespace tavrin
