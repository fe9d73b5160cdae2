#include "files/ui/Dialogs.h"

#include <mutex>

#include "platform/Localizable.h"
#include "utilities/Dispatch.h"
#include "files/FileSystems.h"
#include "files/LocalFileUrl.h"
#include "utilities/ui/OpenPanel.h"

namespace tavrin {

namespace {

std::mutex presenterLock;
OpenPanelPresenter& presenterSlot() {
    static OpenPanelPresenter presenter;
    return presenter;
}

// The panels are always made and shown on the main thread, whoever asks.
void presentOnMain(const OpenPanelOptions& options, OpenPanelCompletion completion) {
    Dispatch::onMain([options, completion = std::move(completion)] {
        OpenPanelPresenter presenter;
        {
            std::lock_guard guard(presenterLock);
            presenter = presenterSlot();
        }
        if (presenter)
            presenter(options, completion);
        else
            OpenPanel::present(options, completion);
    });
}

// The chosen items as paths on the default file system, a folder's URL ending in "/" as for every
// item the file system lists. Only local files can be chosen; anything else is dropped. None when
// the panel was cancelled or nothing was chosen.
std::vector<Path> chosenPaths(ModalResponse response, const QList<QUrl>& urls) {
    std::vector<Path> paths;
    if (response != ModalResponse::ok) return paths;
    for (const QUrl& url : urls)
        if (const std::optional<std::string> local = LocalFileUrl::posixPath(url))
            paths.emplace_back(FileSystems::defaultFileSystem(), Path::fileUrlForItem(*local));
    return paths;
}

// The caller's title, else what the panel chooses: never the file dialog's own "Find Directory".
QString titleOr(const QString& title, const char* generic) {
    return title.isEmpty() ? Localizable::text(generic) : title;
}

}  // namespace

void Dialogs::chooseFile(bool allowDirectories, std::function<void(const Path&)> callback, const QString& title) {
    const OpenPanelOptions options{.allowsMultipleSelection = false,
                                   .canChooseDirectories = allowDirectories,
                                   .canChooseFiles = true,
                                   .title = titleOr(title, "Choose an Item")};
    presentOnMain(options, [callback = std::move(callback)](ModalResponse response, const QList<QUrl>& urls) {
        const auto paths = chosenPaths(response, urls);
        if (!paths.empty()) callback(paths.front());
    });
}

void Dialogs::chooseDirectory(std::function<void(const Path&)> callback, const QString& title) {
    const OpenPanelOptions options{.allowsMultipleSelection = false,
                                   .canChooseDirectories = true,
                                   .canChooseFiles = false,
                                   .title = titleOr(title, "Choose a Folder")};
    presentOnMain(options, [callback = std::move(callback)](ModalResponse response, const QList<QUrl>& urls) {
        const auto paths = chosenPaths(response, urls);
        if (!paths.empty()) Dispatch::inBackground([callback, path = paths.front()] { callback(path.held()); });
    });
}

void Dialogs::chooseFiles(bool allowDirectories, bool allowFiles, std::function<void(const std::vector<Path>&)> callback,
                          const QString& title) {
    const OpenPanelOptions options{.allowsMultipleSelection = true,
                                   .canChooseDirectories = allowDirectories,
                                   .canChooseFiles = allowFiles,
                                   .title = titleOr(title, "Choose Items")};
    presentOnMain(options, [callback = std::move(callback)](ModalResponse response, const QList<QUrl>& urls) {
        auto paths = chosenPaths(response, urls);
        if (!paths.empty())
            Dispatch::inBackground([callback, paths = std::move(paths)]() mutable {
                // Held as they were chosen: what acts on them later acts on these items only.
                for (Path& path : paths) path = path.held();
                callback(paths);
            });
    });
}

void Dialogs::setPresenter(OpenPanelPresenter presenter) {
    std::lock_guard guard(presenterLock);
    presenterSlot() = std::move(presenter);
}

}  // namespace tavrin
