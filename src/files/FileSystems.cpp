#include "files/FileSystems.h"

#include "files/DefaultFileSystem.h"

namespace tavrin {

const std::shared_ptr<FileSystem>& FileSystems::defaultFileSystem() {
    // A function-local static is made exactly once, also under concurrent first use.
    static const std::shared_ptr<FileSystem> instance = std::make_shared<DefaultFileSystem>();
    return instance;
}

}  // namespace tavrin
