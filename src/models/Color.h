#pragma once

#include <QHash>
#include <QString>

#include <cstddef>
#include <functional>

namespace tavrin {

// A Finder label colour: "#RRGGBB" in upper-case hexadecimal and the colour's name. Two colours are
// the same colour when their hex texts are equal; the name is only for display.
class Color {
public:
    Color(QString hex, QString name) : hex_(std::move(hex)), name_(std::move(name)) {}

    const QString& hex() const { return hex_; }
    const QString& name() const { return name_; }

    friend bool operator==(const Color& a, const Color& b) { return a.hex_ == b.hex_; }

private:
    QString hex_;
    QString name_;
};

inline size_t qHash(const Color& color, size_t seed = 0) { return qHash(color.hex(), seed); }

}  // namespace tavrin

template <>
struct std::hash<tavrin::Color> {
    size_t operator()(const tavrin::Color& color) const noexcept { return qHash(color); }
};
