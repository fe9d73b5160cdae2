#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/KeySource.h"

struct xcb_connection_t;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace tavrin {

// The keys held on an X11 display: the server's keymap bitmap, read once when the source is made,
// with xkbcommon for the characters each key types in the current layout without modifiers.
class X11KeySource : public KeySource {
public:
    // A source for `display` (or $DISPLAY when null), or none when no X server answers.
    static std::unique_ptr<X11KeySource> connect(const char* display = nullptr);

    ~X11KeySource() override;

    int firstKeyCode() const override;
    int lastKeyCode() const override;
    bool isKeyDown(int code) const override;
    std::optional<QString> characters(int code) const override;

private:
    X11KeySource() = default;

    xcb_connection_t* connection_ = nullptr;
    xkb_context* context_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* state_ = nullptr;
    int firstKeyCode_ = 8;
    int lastKeyCode_ = 255;
    std::array<uint8_t, 32> held_{};
};

}  // namespace tavrin
