#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace tavrin {

// One value of a property list as our decoders read it: texts, numbers, Booleans, dates, data,
// uids, lists and dictionaries (keys in the order they were read). Containers nest at most
// `maximumDepth` levels deep, so walking a decoded value never runs out of stack.
class PlistValue {
public:
    // Lists and dictionaries inside the outermost value; deeper input is refused as malformed.
    static constexpr int maximumDepth = 100;

    // An integer of either sign: `bits` is the value when it is not negative (0 to 2^64 - 1),
    // else its two's complement.
    struct Integer {
        uint64_t bits = 0;
        bool negative = false;
        // None for a negative value.
        std::optional<uint64_t> asUnsigned() const { return negative ? std::nullopt : std::optional(bits); }
        QString text() const;
        friend bool operator==(const Integer&, const Integer&) = default;
    };
    // Seconds from 2001-01-01 00:00:00 UTC.
    struct Date {
        double seconds = 0;
        friend bool operator==(const Date&, const Date&) = default;
    };
    struct Uid {
        uint64_t value = 0;
        friend bool operator==(const Uid&, const Uid&) = default;
    };
    using Array = std::vector<PlistValue>;
    using Dictionary = std::vector<std::pair<QString, PlistValue>>;
    using Value = std::variant<QString, Integer, double, bool, Date, QByteArray, Uid, Array, Dictionary>;

    explicit PlistValue(Value value) : value_(std::move(value)) {}

    const Value& value() const { return value_; }
    template <typename T>
    const T* as() const {
        return std::get_if<T>(&value_);
    }
    // In a dictionary, the value of `key` (the last one when the key was written twice); none in
    // anything else.
    const PlistValue* find(const QString& key) const;

    friend bool operator==(const PlistValue&, const PlistValue&) = default;

private:
    Value value_;
};

}  // namespace tavrin
