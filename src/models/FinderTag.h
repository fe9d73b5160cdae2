#pragma once

#include "models/Color.h"

#include <QHash>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>

namespace tavrin {

// One Finder tag: its name and, for a label tag, its colour. Tags are kept in sets, so a tag with a
// colour and a tag of the same name without one are two different tags.
class FinderTag {
public:
    explicit FinderTag(QString name, std::optional<Color> color = std::nullopt)
        : name_(std::move(name)), color_(std::move(color)) {}

    const QString& name() const { return name_; }
    const std::optional<Color>& color() const { return color_; }

    friend bool operator==(const FinderTag& a, const FinderTag& b) {
        return a.name_ == b.name_ && a.color_ == b.color_;
    }

private:
    QString name_;
    std::optional<Color> color_;
};

size_t qHash(const FinderTag& tag, size_t seed = 0);

}  // namespace tavrin

template <>
struct std::hash<tavrin::FinderTag> {
    size_t operator()(const tavrin::FinderTag& tag) const noexcept { return qHash(tag); }
};
