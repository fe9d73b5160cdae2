#pragma once

#include <memory>
#include <mutex>

namespace tavrin {

// The one installed implementation of a replaceable service, safe to read from any thread. Until
// something is installed (and after installing null) it holds a `Fallback`.
template <typename Service, typename Fallback>
class ServiceSlot {
public:
    static ServiceSlot& instance() {
        static ServiceSlot slot;
        return slot;
    }

    std::shared_ptr<Service> get() {
        std::lock_guard lock(mutex_);
        return current_;
    }

    void set(std::shared_ptr<Service> service) {
        std::lock_guard lock(mutex_);
        current_ = service ? std::move(service) : std::make_shared<Fallback>();
    }

private:
    std::mutex mutex_;
    std::shared_ptr<Service> current_ = std::make_shared<Fallback>();
};

}  // namespace tavrin
