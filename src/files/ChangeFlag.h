#pragma once

#include <utility>

namespace tavrin {

// The change flag of an editable copy: raised by every assignment made through it, also of the
// value a field already holds. Nothing lowers it again.
class ChangeFlag {
public:
    bool isRaised() const { return raised_; }
    void raise() { raised_ = true; }

    template <class Field, class Value>
    void assign(Field& field, Value&& value) {
        field = std::forward<Value>(value);
        raised_ = true;
    }

private:
    bool raised_ = false;
};

}  // namespace tavrin
