#pragma once

#include <memory>

namespace tavrin {

class FileSystem;

// Holder of the application's one file system ("default" is a keyword, hence the longer name).
class FileSystems {
public:
    FileSystems() = delete;

    // Made on first use, once even when several threads ask at the same time; never replaced.
    static const std::shared_ptr<FileSystem>& defaultFileSystem();
};

}  // namespace tavrin
