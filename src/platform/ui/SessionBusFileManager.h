#pragma once

#include <QDBusConnection>

#include <chrono>

#include "platform/FileManagerControl.h"

// The file manager that owns "org.freedesktop.FileManager1" on the session bus. Quitting sends
// SIGTERM to the process the bus names as the owner, and only to a process of our own user;
// relaunching waits until the name is released and then asks the bus to start the service again
// (D-Bus activation).
class SessionBusFileManager : public FileManagerControl {
public:
    explicit SessionBusFileManager(QDBusConnection bus = QDBusConnection::sessionBus(),
                                   std::chrono::milliseconds quitTimeout = std::chrono::seconds(10));

    void quit(bool relaunch, Completion done) override;

private:
    QDBusConnection bus_;
    std::chrono::milliseconds quitTimeout_;
};
