/*
 * Keeps the process-wide alert presenter in a service slot, with a fallback that needs no user
 * interface.
 */
#include "platform/Alerts.h"

#include "platform/Log.h"
#include "platform/ServiceSlot.h"

namespace tavrin {

namespace {

class UnavailableAlerts : public Alerts {
public:
    int run(const AlertRequest& request) override {
        // The answer -1 means dismissed, so callers never mistake it for a pressed button, whose
        // index starts at 0.
        LOG_WARNING("no alert can be shown, taken as dismissed. message=" + request.message);
        return -1;
    }
};

}  // namespace

std::shared_ptr<Alerts> Alerts::shared() { return ServiceSlot<Alerts, UnavailableAlerts>::instance().get(); }

void Alerts::install(std::shared_ptr<Alerts> alerts) { ServiceSlot<Alerts, UnavailableAlerts>::instance().set(std::move(alerts)); }

}  // namespace tavrin
