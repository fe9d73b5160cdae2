#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace tavrin {

// One trash of the desktop's shared Trash: the user's home trash, or a top-directory trash at the
// root of a mounted volume. Items live in `files/`, each described by a ".trashinfo" in `info/`.
struct TrashDirectory {
    std::string root;          // the trash itself, holding "files" and "info"
    std::string topDirectory;  // the volume's top directory; empty for the home trash

    std::string files() const { return root + "/files"; }
    std::string info() const { return root + "/info"; }
    bool isHomeTrash() const { return topDirectory.empty(); }

    // "$XDG_DATA_HOME/Trash", or "~/.local/share/Trash" when XDG_DATA_HOME is unset or relative.
    static TrashDirectory home();

    // The trash on the volume whose top directory is `topDirectory`: "$top/.Trash/$uid" when
    // "$top/.Trash" is a real folder with the sticky bit, else "$top/.Trash-$uid". With `create`,
    // missing folders are made (mode 0700); throws std::system_error when none can be used.
    static TrashDirectory forVolume(const std::string& topDirectory, bool create);

    // Every trash that exists now: the home trash and the top-directory trashes of the mounted
    // volumes that answer in time (`unanswered` names the mount points of the others, left out, so
    // that a dead share never holds the caller up). Nothing is created.
    struct Existing {
        std::vector<TrashDirectory> trashes;
        std::vector<std::string> unanswered;
    };
    static Existing existing();

    // Makes `files` and `info` (and the trash itself, with missing parents), mode 0700.
    void create() const;
};

}  // namespace tavrin
