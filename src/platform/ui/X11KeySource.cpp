#include "platform/ui/X11KeySource.h"

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>
#include <cstring>

namespace tavrin {

std::unique_ptr<X11KeySource> X11KeySource::connect(const char* display) {
    std::unique_ptr<X11KeySource> source(new X11KeySource);
    source->connection_ = xcb_connect(display, nullptr);
    if (source->connection_ == nullptr || xcb_connection_has_error(source->connection_) != 0) return nullptr;

    xcb_generic_error_t* error = nullptr;
    xcb_query_keymap_reply_t* keymap =
        xcb_query_keymap_reply(source->connection_, xcb_query_keymap(source->connection_), &error);
    std::free(error);
    if (keymap == nullptr) return nullptr;
    std::memcpy(source->held_.data(), keymap->keys, source->held_.size());
    std::free(keymap);

    const xcb_setup_t* setup = xcb_get_setup(source->connection_);
    source->firstKeyCode_ = setup->min_keycode;
    source->lastKeyCode_ = setup->max_keycode;

    // Without the keyboard extension keys can still be seen held; they just type nothing we know.
    if (xkb_x11_setup_xkb_extension(source->connection_, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                    XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr) != 0) {
        const int32_t device = xkb_x11_get_core_keyboard_device_id(source->connection_);
        source->context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        if (device >= 0 && source->context_ != nullptr) {
            source->keymap_ = xkb_x11_keymap_new_from_device(source->context_, source->connection_, device,
                                                             XKB_KEYMAP_COMPILE_NO_FLAGS);
        }
        // A fresh state has no modifier held: the characters of a key "ignoring modifiers".
        if (source->keymap_ != nullptr) source->state_ = xkb_state_new(source->keymap_);
    }
    return source;
}

X11KeySource::~X11KeySource() {
    if (state_ != nullptr) xkb_state_unref(state_);
    if (keymap_ != nullptr) xkb_keymap_unref(keymap_);
    if (context_ != nullptr) xkb_context_unref(context_);
    if (connection_ != nullptr) xcb_disconnect(connection_);
}

int X11KeySource::firstKeyCode() const { return firstKeyCode_; }

int X11KeySource::lastKeyCode() const { return lastKeyCode_; }

bool X11KeySource::isKeyDown(int code) const {
    if (code < 0 || code >= int(held_.size() * 8)) return false;
    // Eight codes share a byte, lowest bit first: code 38 is bit 6 of byte 4.
    return (held_[size_t(code / 8)] & (1u << (code % 8))) != 0;
}

std::optional<QString> X11KeySource::characters(int code) const {
    if (state_ == nullptr) return std::nullopt;
    char text[64];
    const int length = xkb_state_key_get_utf8(state_, xkb_keycode_t(code), text, sizeof text);
    if (length < 0) return std::nullopt;
    // The returned length is that of the full text even when the buffer cut it short, so it is
    // capped at 63 bytes, without the terminating null.
    return QString::fromUtf8(text, std::min<int>(length, int(sizeof text) - 1));
}

}  // namespace tavrin
