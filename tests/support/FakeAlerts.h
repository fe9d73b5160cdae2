#pragma once

#include <mutex>
#include <vector>

#include "platform/Alerts.h"
#include "utilities/Dispatch.h"

namespace tavrin {

// Answers every alert with `answer` and keeps what was asked, and whether it ran on the main thread.
struct FakeAlerts : Alerts {
    int answer = 0;
    std::vector<AlertRequest> shown;
    bool ranOffMain = false;

    int run(const AlertRequest& request) override {
        std::lock_guard lock(mutex);
        shown.push_back(request);
        ranOffMain |= !Dispatch::isMainThread();
        return answer;
    }

    std::mutex mutex;
};

}  // namespace tavrin
