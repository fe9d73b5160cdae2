/*
 * Splits an item's tag texts into names and colours, then merges them with a label list. Both
 * sides meet by the canonical form of their names, and a listed label replaces the item's own tag,
 * colour included.
 */
#include "files/ItemTags.h"

#include "files/FinderLabels.h"
#include "utilities/UnicodeText.h"

namespace tavrin {

namespace ItemTags {

std::optional<FinderTag> fromText(const QString& text) {
    const qsizetype lineBreak = text.indexOf(u'\n');
    // Without a line break the index is -1, and left(-1) keeps the whole text.
    const QString name = text.left(lineBreak);
    if (name.isEmpty()) return std::nullopt;
    if (lineBreak < 0) return FinderTag(name);
    bool isNumber = false;
    // "Work\n6" asks for the colour of label 6; "Work\nx" does not parse and gives Work without a
    // colour.
    const uint label = text.mid(lineBreak + 1).toUInt(&isNumber, 10);
    return FinderTag(name, isNumber ? FinderLabels::labelColor(label) : std::nullopt);
}

QSet<FinderTag> shown(const QStringList& itemTexts, const std::vector<FinderTag>& labels) {
    // The item's tags by the one spelling of their names, in the item's order.
    std::vector<std::pair<QString, FinderTag>> carried;
    QSet<QString> carriedNames;
    for (const QString& text : itemTexts) {
        std::optional<FinderTag> tag = fromText(text);
        if (!tag) continue;
        QString name = UnicodeText::canonicalForm(tag->name());
        if (carriedNames.contains(name)) continue;
        carriedNames.insert(name);
        carried.emplace_back(std::move(name), std::move(*tag));
    }

    QSet<FinderTag> tags;
    QSet<QString> listed;
    for (const FinderTag& label : labels) {
        const QString name = UnicodeText::canonicalForm(label.name());
        listed.insert(name);
        if (carriedNames.contains(name)) tags.insert(label);
    }
    // Leaves out names the list holds, so a tag coloured differently in the item's text does not
    // appear a second time.
    for (const auto& [name, tag] : carried)
        if (!listed.contains(name)) tags.insert(tag);
    return tags;
}

}  // namespace ItemTags

}  // namespace tavrin
