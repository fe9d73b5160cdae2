#include "files/FinderLabels.h"

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <memory>
#include <optional>

#include <plist/plist.h>

#include "platform/AppIdentity.h"
#include "platform/Log.h"
#include "platform/WorkspaceLabels.h"
#include "formats/PlistDescription.h"

namespace tavrin {

namespace FinderLabels {
namespace {

using PlistPointer = std::unique_ptr<void, decltype(&plist_free)>;

PlistPointer readPlist(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {nullptr, plist_free};
    const QByteArray bytes = file.readAll();
    plist_t root = nullptr;
    if (!bytes.isEmpty()) plist_from_memory(bytes.constData(), uint32_t(bytes.size()), &root);
    return {root, plist_free};
}

// The value at "values.FinderTagDict.value.FinderTags" when it is a list of dictionaries.
plist_t tagList(plist_t root) {
    if (!root || plist_get_node_type(root) != PLIST_DICT) return nullptr;
    plist_t node = root;
    for (const char* key : {"values", "FinderTagDict", "value", "FinderTags"}) {
        if (plist_get_node_type(node) != PLIST_DICT) return nullptr;
        node = plist_dict_get_item(node, key);
        if (!node) return nullptr;
    }
    if (plist_get_node_type(node) != PLIST_ARRAY) return nullptr;
    const uint32_t size = plist_array_get_size(node);
    for (uint32_t i = 0; i < size; ++i)
        if (plist_get_node_type(plist_array_get_item(node, i)) != PLIST_DICT) return nullptr;
    return node;
}

std::optional<Color> labelColor(uint64_t label) {
    // A label number outside the colour table has no colour.
    const auto& colors = WorkspaceLabels::fileLabelColors();
    if (label >= colors.size() || label >= uint64_t(labelColorNames().size())) return std::nullopt;
    return Color(hexString(colors[size_t(label)]), labelColorNames()[qsizetype(label)]);
}

std::optional<FinderTag> tagFrom(plist_t dictionary) {
    plist_t name = plist_dict_get_item(dictionary, "n");
    if (!name || plist_get_node_type(name) != PLIST_STRING) return std::nullopt;
    char* text = nullptr;
    plist_get_string_val(name, &text);
    const QString tagName = QString::fromUtf8(text ? text : "");
    std::free(text);

    std::optional<Color> color;
    plist_t label = plist_dict_get_item(dictionary, "l");
    if (label && plist_get_node_type(label) == PLIST_UINT) {
        uint64_t number = 0;
        plist_get_uint_val(label, &number);
        color = labelColor(number);
    }
    return FinderTag(tagName, color);
}

std::vector<FinderTag> defaultLabels(bool customOnly) {
    const QStringList& labels = WorkspaceLabels::fileLabels();
    LOG_INFO("failed to read finder's plist for custom labels. looks like we are stuck with defaults. defaults=[" +
             PlistDescription::describe(labels) + "]");
    std::vector<FinderTag> tags;
    if (customOnly) return tags;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        std::optional<Color> color = labelColor(uint64_t(i));
        if (!color) break;
        tags.emplace_back(labels[i], color);
    }
    return tags;
}

}  // namespace

const QStringList& labelColorNames() {
    static const QStringList names = {"", "Gray", "Green", "Purple", "Blue", "Yellow", "Red", "Orange"};
    return names;
}

QString syncedPreferencesPath() {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty()) config = QDir::homePath() + "/.config";
    return config + "/" + AppIdentity::identifier + "/SyncedPreferences/com.apple.finder.plist";
}

std::vector<FinderTag> finderLabels(bool customOnly, const QString& preferencesPath) {
    LOG_VERBOSE(QString("trying to get labels. custom-only=[") + (customOnly ? "true" : "false") + "]");
    const PlistPointer root = readPlist(preferencesPath);
    plist_t list = tagList(root.get());
    if (!list) return defaultLabels(customOnly);

    LOG_VERBOSE("extracted data from plist. labels=[" + PlistDescription::describe(list) + "]");
    std::vector<FinderTag> tags;
    const uint32_t size = plist_array_get_size(list);
    for (uint32_t i = 0; i < size; ++i)
        if (std::optional<FinderTag> tag = tagFrom(plist_array_get_item(list, i))) tags.push_back(*tag);
    if (!customOnly) return tags;

    const QStringList& builtIn = WorkspaceLabels::fileLabels();
    LOG_VERBOSE("removing default labels from results. default-labels=[" + PlistDescription::describe(builtIn) + "]");
    std::erase_if(tags, [&](const FinderTag& tag) { return builtIn.contains(tag.name()); });
    return tags;
}

}  // namespace FinderLabels

}  // namespace tavrin
