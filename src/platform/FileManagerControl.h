#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace tavrin {

// The desktop's file manager, as something that can be quit and started again.
class FileManagerControl {
public:
    // What went wrong, or none.
    using Completion = std::function<void(std::optional<QString> failure)>;

    virtual ~FileManagerControl() = default;

    // Quits the file manager and, with `relaunch`, starts it again once it has gone. `done` is
    // called once, on the main thread, when that has happened or failed.
    virtual void quit(bool relaunch, Completion done) = 0;
};

}  // namespace tavrin
