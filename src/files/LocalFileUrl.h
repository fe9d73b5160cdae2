#pragma once

#include <QUrl>

#include <optional>
#include <string>

namespace tavrin {

// The one way a URL handed in from outside (a drop, the command line, an open panel) becomes the
// bytes of a local path. A NUL ("%00") in the path is refused: every system call ends the path
// there, so "/tmp/victim%00.txt" would act on "/tmp/victim".
namespace LocalFileUrl {

enum class Refusal {
    notLocalFile,  // another scheme, or a file on another host
    namesNothing,  // "file://" without a path
    holdsNul,
};

// The path's exact bytes (a name need not be UTF-8), as the URL has them, trailing "/" included;
// none, with the reason in `refusal` when asked for, for a URL that names no local item: a file
// URL of this machine has no host or "localhost".
std::optional<std::string> posixPath(const QUrl& url, Refusal* refusal = nullptr);

}  // namespace LocalFileUrl

}  // namespace tavrin
