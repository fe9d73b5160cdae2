#include "platform/Analytics.h"

namespace {

class SilentAnalytics : public Analytics {
public:
    void trackEvent(const QString&, const Properties&) override {}
};

std::mutex clientMutex;
std::shared_ptr<Analytics> client = std::make_shared<SilentAnalytics>();

}  // namespace

std::shared_ptr<Analytics> Analytics::shared() {
    std::lock_guard lock(clientMutex);
    return client;
}

void Analytics::install(std::shared_ptr<Analytics> newClient) {
    std::lock_guard lock(clientMutex);
    client = newClient ? std::move(newClient) : std::make_shared<SilentAnalytics>();
}

void RecordingAnalytics::trackEvent(const QString& name, const Properties& properties) {
    std::lock_guard lock(mutex_);
    events_.push_back({name, properties});
}

std::vector<RecordingAnalytics::Event> RecordingAnalytics::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

void RecordingAnalytics::clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
}
