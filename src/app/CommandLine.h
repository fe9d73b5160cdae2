#pragma once

#include <QString>

#include <string>
#include <vector>

namespace tavrin {

// What the application was started with. The desktop passes the items dropped on its icon as
// arguments (paths or file URLs, `Exec=tavrin %F`); besides those, "-h"/"--help" and
// "-v"/"--version" ask for a text and an end, and "--" ends the options, so that an item may
// start with "-". Arguments stay bytes: a file name need not be valid UTF-8.
struct CommandLine {
    enum class Request {
        open,
        help,
        version,
        invalid
    };

    Request request = Request::open;
    // The help or version text to print, or for `invalid` what is wrong with the arguments.
    QString text;
    // The items, as given, in order (for `open`).
    std::vector<std::string> items;
    // "--service": started by the session bus (the D-Bus service file), which says what to open.
    bool startedByBus = false;

    // `arguments` as main receives them, the program first.
    static CommandLine parse(const std::vector<std::string>& arguments);
};

}  // namespace tavrin
