#pragma once

#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <vector>

#include "info_window/ui/ShownItemLoader.h"

namespace tavrin::info {

// Says above the panes what keeps the shown item from being edited: that it is gone (deleted or
// moved away since it was read), which also turns the panes that edit it off, so that no edit is
// offered for an item that is not there; or that its name is not UTF-8 and so cannot be renamed
// here. The panes come back when an item that exists is shown.
class ShownItemNotice : public ShownItemSubscriber {
public:
    ShownItemNotice(QLabel* label, const std::vector<QWidget*>& editors);

    void update(const InfoWindowState& state, const ShownItem& item) override;

private:
    QPointer<QLabel> label_;
    std::vector<QPointer<QWidget>> editors_;
};

}  // namespace tavrin::info
