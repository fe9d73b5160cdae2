/*
 * Turns the Finder labels stored in a synced property list into tags with colours, and falls back
 * to the labels of WorkspaceLabels when the list cannot be had. finderLabels reads the file and
 * passes its bytes to labelsFromPreferences, which decodes, converts and filters them and can also
 * be called on bytes from elsewhere. An unreadable, oversized or differently shaped file ends in
 * the same fallback. The preferences are not kept between calls.
 */
#include "files/FinderLabels.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include <cerrno>
#include <optional>

#include "platform/AppIdentity.h"
#include "platform/FileDescriptor.h"
#include "platform/Log.h"
#include "platform/WorkspaceLabels.h"
#include "formats/PlistDescription.h"
#include "formats/PropertyList.h"

namespace tavrin {

namespace FinderLabels {
namespace {

// Far more than any Finder's preferences hold; a larger file is not read at all, since the
// labels are read afresh on every read of an item's tags.
constexpr qint64 maximumPreferencesSize = 16 << 20;

// The file's bytes when it is a regular file (a FIFO put there must not hang the read) of at most
// `maximumPreferencesSize` bytes.
std::optional<QByteArray> readPreferences(const QString& path) {
    std::error_code error;
    // O_NONBLOCK matters for the open itself, which would otherwise wait on a FIFO until a writer
    // appears.
    const FileDescriptor file =
        FileDescriptor::openAt(AT_FDCWD, QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK, error);
    struct stat status {};
    // The type is asked of the open descriptor, not of the path, so the file tested is the one
    // that is read.
    if (error || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        // An interrupted read has delivered nothing and is repeated; any other error discards what
        // was gathered.
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return std::nullopt;
        if (count == 0) break;
        bytes.append(buffer, qsizetype(count));
        // Measured while reading, because a file can grow after its status was taken. Exactly
        // 16777216 bytes still pass, and the excess held is at most one buffer.
        if (bytes.size() > maximumPreferencesSize) return std::nullopt;
    }
    return bytes;
}

// The value at "values.FinderTagDict.value.FinderTags" when it is a list of dictionaries.
const PlistValue::Array* tagList(const PlistValue& root) {
    const PlistValue* node = &root;
    for (const char* key : {"values", "FinderTagDict", "value", "FinderTags"}) {
        node = node->find(QString::fromLatin1(key));
        if (!node) return nullptr;
    }
    // The list is not copied: the pointer leads into `root`, which must outlive it.
    const PlistValue::Array* list = node->as<PlistValue::Array>();
    if (!list) return nullptr;
    for (const PlistValue& entry : *list) {
        // A single entry of another type rejects the whole list and leads to the defaults, whereas
        // a dictionary without a usable name is merely left out later.
        if (!entry.as<PlistValue::Dictionary>()) return nullptr;
    }
    return list;
}

std::optional<FinderTag> tagFrom(const PlistValue& dictionary) {
    const PlistValue* name = dictionary.find(QStringLiteral("n"));
    const QString* tagName = name ? name->as<QString>() : nullptr;
    // Only the name is required. A label number that is missing, of another type or outside the
    // colour table leaves the tag without a colour.
    if (!tagName) return std::nullopt;

    std::optional<Color> color;
    const PlistValue* label = dictionary.find(QStringLiteral("l"));
    if (const PlistValue::Integer* number = label ? label->as<PlistValue::Integer>() : nullptr) {
        if (const std::optional<uint64_t> unsignedNumber = number->asUnsigned()) color = labelColor(*unsignedNumber);
    }
    return FinderTag(*tagName, color);
}

std::vector<FinderTag> defaultLabels(bool customOnly) {
    const QStringList& labels = WorkspaceLabels::fileLabels();
    LOG_INFO("failed to read finder's plist for custom labels. looks like we are stuck with defaults. defaults=[" +
             PlistDescription::describe(labels) + "]");
    std::vector<FinderTag> tags;
    // Default labels are not custom ones, so a custom-only request ends up empty here.
    if (customOnly) return tags;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        std::optional<Color> color = labelColor(uint64_t(i));
        // The index serves as the label number, so the first one without a colour ends the list: 8
        // labels with 6 colours give 6 tags.
        if (!color) break;
        tags.emplace_back(labels[i], color);
    }
    return tags;
}

}  // namespace

// A name's position is its label number, so 6 gives "Red". The order must match
// WorkspaceLabels::fileLabelColors, since labelColor uses one number for both tables.
const QStringList& labelColorNames() {
    static const QStringList names = {"", "Gray", "Green", "Purple", "Blue", "Yellow", "Red", "Orange"};
    return names;
}

std::optional<Color> labelColor(uint64_t label) {
    // A label number outside the colour table has no colour.
    const auto& colors = WorkspaceLabels::fileLabelColors();
    // The shorter table sets the limit; with 8 names, label 8 has no colour at any rate. Comparing
    // before the casts keeps a huge number from being narrowed into a valid index.
    if (label >= colors.size() || label >= uint64_t(labelColorNames().size())) return std::nullopt;
    return Color(hexString(colors[size_t(label)]), labelColorNames()[qsizetype(label)]);
}

QString syncedPreferencesPath() {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An empty variable counts as unset, as the XDG base directory rules ask.
    if (config.isEmpty()) config = QDir::homePath() + "/.config";
    return config + "/" + AppIdentity::identifier + "/SyncedPreferences/com.apple.finder.plist";
}

std::vector<FinderTag> finderLabels(bool customOnly, const QString& preferencesPath) {
    LOG_VERBOSE(QString("trying to get labels. custom-only=[") + (customOnly ? "true" : "false") + "]");
    // An unreadable file becomes empty bytes, which hold no tag list, so the fallback is decided
    // in one place.
    return labelsFromPreferences(readPreferences(preferencesPath).value_or(QByteArray()), customOnly);
}

std::vector<FinderTag> labelsFromPreferences(const QByteArray& preferences, bool customOnly) {
    const std::optional<PlistValue> root = PropertyList::decode(preferences);
    const PlistValue::Array* list = root ? tagList(*root) : nullptr;
    if (!list) return defaultLabels(customOnly);

    LOG_VERBOSE("extracted data from plist. labels=[" + PlistDescription::describe(PlistValue(*list)) + "]");
    std::vector<FinderTag> tags;
    for (const PlistValue& entry : *list)
        if (std::optional<FinderTag> tag = tagFrom(entry)) tags.push_back(*tag);
    if (!customOnly) return tags;

    const QStringList& builtIn = WorkspaceLabels::fileLabels();
    LOG_VERBOSE("removing default labels from results. default-labels=[" + PlistDescription::describe(builtIn) + "]");
    // Names alone are compared, so a tag with a built-in name goes even if its colour differs from
    // the default.
    std::erase_if(tags, [&](const FinderTag& tag) { return builtIn.contains(tag.name()); });
    return tags;
}

}  // namespace FinderLabels

}  // namespace tavrin
