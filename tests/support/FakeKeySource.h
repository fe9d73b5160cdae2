#pragma once

#include <map>
#include <optional>

#include <QString>

#include "platform/KeySource.h"

namespace tavrin {

// Keys 0..99; `typing` holds the held keys with what each types (an empty text for a modifier
// key, none when the platform cannot tell).
class FakeKeySource : public KeySource {
public:
    std::map<int, std::optional<QString>> typing;

    int firstKeyCode() const override { return 0; }
    int lastKeyCode() const override { return 99; }
    bool isKeyDown(int code) const override { return typing.count(code) != 0; }
    std::optional<QString> characters(int code) const override { return typing.at(code); }
};

}  // namespace tavrin
