#pragma once

#include <QMessageBox>

#include <memory>

#include "platform/Alerts.h"

namespace tavrin {

// Alerts as modal message boxes with the application's own image as their icon.
class MessageBoxAlerts : public Alerts {
public:
    int run(const AlertRequest& request) override;

    // The box `run` shows, not yet shown. Each button's "alertAnswer" property is its index.
    static std::unique_ptr<QMessageBox> makeBox(const AlertRequest& request);
};

}  // namespace tavrin
