/*
 * Runs a small loop between the main thread and the background queue: update leaves a state in
 * waiting_, startReading takes it and posts the read, and arrived hands on the result and starts
 * the loop again.
 */
#include "info_window/ui/ShownItemLoader.h"

#include <QPointer>

#include "utilities/Dispatch.h"

namespace tavrin::info {

ShownItemLoader::ShownItemLoader(QObject* parent, Reader reader) : QObject(parent), reader_(std::move(reader)) {}

void ShownItemLoader::update(const InfoWindowState& state) {
    waiting_ = state;
    if (!reading_) startReading();
}

void ShownItemLoader::startReading() {
    if (!waiting_) return;
    const InfoWindowState state = std::move(*waiting_);
    waiting_.reset();
    const std::optional<Path> shown = state.displayedPath();
    // reading_ is still false here, so the next update can start a read.
    if (!shown) return;
    reading_ = true;
    // The loader may be destroyed while the read runs, so it is reached through a guarded pointer,
    // tested back on the main thread.
    QPointer<ShownItemLoader> self(this);
    Dispatch::inBackground([self, state, shown = *shown, reader = reader_] {
        const ShownItem item = reader(shown);
        Dispatch::onMain([self, state, item] {
            if (self) self->arrived(state, item);
        });
    });
}

void ShownItemLoader::arrived(const InfoWindowState& state, const ShownItem& item) {
    reading_ = false;
    if (!waiting_) {
        for (ShownItemSubscriber* subscriber : subscribers_) subscriber->update(state, item);
    }
    startReading();
}

}  // namespace tavrin::info
