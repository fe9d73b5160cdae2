/*
 * Keeps the process-wide analytics client in a service slot, with a fallback that drops events,
 * and implements the in-memory recorder, whose one mutex guards its event list.
 */
#include "platform/Analytics.h"

#include "platform/ServiceSlot.h"

namespace tavrin {

namespace {

class SilentAnalytics : public Analytics {
public:
    void trackEvent(const QString&, const Properties&) override {}
};

using AnalyticsSlot = ServiceSlot<Analytics, SilentAnalytics>;

}  // namespace

std::shared_ptr<Analytics> Analytics::shared() { return AnalyticsSlot::instance().get(); }

void Analytics::install(std::shared_ptr<Analytics> client) { AnalyticsSlot::instance().set(std::move(client)); }

void RecordingAnalytics::trackEvent(const QString& name, const Properties& properties) {
    std::lock_guard lock(mutex_);
    events_.push_back({name, properties});
}

std::vector<RecordingAnalytics::Event> RecordingAnalytics::events() const {
    // Copies the list under the lock, so the caller can read it while other threads go on
    // recording.
    std::lock_guard lock(mutex_);
    return events_;
}

void RecordingAnalytics::clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
}

}  // namespace tavrin
