#include "platform/Workspace.h"

#include "platform/Log.h"
#include "platform/ServiceSlot.h"

namespace tavrin {

namespace {

class UnavailableWorkspace : public Workspace {
public:
    // The completion runs before this returns, so a caller must be ready for its answer during the
    // call.
    void showItemProperties(const QUrl& item, Completion done) override {
        done(QStringLiteral("no file manager is available"));
    }
    void reveal(const QList<QUrl>& items, Completion done) override {
        LOG_WARNING("no file manager is available to reveal items. count=" + QString::number(items.size()));
        done(QStringLiteral("no file manager is available"));
    }
    // There is no completion here, so the log line is the only trace of the refusal.
    void open(const QUrl& item, const std::optional<QString>&) override {
        LOG_WARNING("nothing is available to open items. item=" + item.toString());
    }
};

}  // namespace

std::shared_ptr<Workspace> Workspace::shared() { return ServiceSlot<Workspace, UnavailableWorkspace>::instance().get(); }

void Workspace::install(std::shared_ptr<Workspace> workspace) { ServiceSlot<Workspace, UnavailableWorkspace>::instance().set(std::move(workspace)); }

}  // namespace tavrin
