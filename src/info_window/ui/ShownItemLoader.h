#pragma once

#include <QObject>

#include <functional>
#include <optional>
#include <vector>

#include "info_window/InfoWindowState.h"
#include "info_window/ui/ShownItem.h"
#include "store/StoreSubscriber.h"

namespace tavrin::info {

// A pane that draws from the state together with what the shown item holds on disk.
class ShownItemSubscriber {
public:
    virtual ~ShownItemSubscriber() = default;
    // On the main thread, once the shown item of `state` has been read.
    virtual void update(const InfoWindowState& state, const ShownItem& item) = 0;
};

// Reads the shown item off the main thread for every new state of an info window and hands the
// state and the reading to the panes. At most one reading runs per window: states that arrive
// meanwhile are folded into one more reading of the newest, and a reading overtaken by a newer
// state is dropped, so the panes never draw an older item over a newer one. While no item is
// shown (every item went to the Trash), nothing is read and the panes stay as they were.
class ShownItemLoader : public QObject, public StoreSubscriber<InfoWindowState> {
    Q_OBJECT

public:
    using Reader = std::function<ShownItem(const Path&)>;

    explicit ShownItemLoader(
        QObject* parent = nullptr, Reader reader = [](const Path& item) { return ShownItem::read(item); });

    // Told in the order added.
    void add(ShownItemSubscriber* subscriber) { subscribers_.push_back(subscriber); }

    void update(const InfoWindowState& state) override;

private:
    void startReading();
    void arrived(const InfoWindowState& state, const ShownItem& item);

    Reader reader_;
    std::vector<ShownItemSubscriber*> subscribers_;
    std::optional<InfoWindowState> waiting_;
    bool reading_ = false;
};

}  // namespace tavrin::info
