#include "info_window/ui/CloneCodes.h"

#include <map>
#include <utility>
#include <vector>

#include "files/AppleAttributeView.h"
#include "files/FileSystem.h"
#include "files/ui/Dialogs.h"
#include "info_window/UpdateField.h"
#include "store/Store.h"

namespace tavrin::info {

namespace {

PendingValue codeValue(const std::optional<QString>& code) {
    if (!code) return std::nullopt;
    return FieldValue(*code);
}

// The chosen item's codes for `fields` (typeCode, creatorCode), each absent when the item has
// none or its view cannot be read.
std::map<EditableField, PendingValue> codesOf(const Path& chosen, const std::vector<EditableField>& fields) {
    const auto view = chosen.fileSystem() ? chosen.fileSystem()->finderAttributes(chosen) : nullptr;
    std::map<EditableField, PendingValue> codes;
    for (EditableField field : fields) {
        if (!view) codes[field] = std::nullopt;
        else codes[field] = codeValue(field == EditableField::typeCode ? view->typeCode() : view->creatorCode());
    }
    return codes;
}

// One field is one `UpdateField`; both are one `UpdateFields`, judged against one reading.
void chooseAndClone(Store<InfoWindowState>& store, std::vector<EditableField> fields) {
    Dialogs::chooseFile(true, [store = store.weak(), fields = std::move(fields)](const Path& chosen) {
        std::map<EditableField, PendingValue> codes = codesOf(chosen, fields);
        if (codes.size() == 1) store.perform(UpdateField(codes.begin()->first, codes.begin()->second));
        else store.perform(UpdateFields(std::move(codes)));
    });
}

}  // namespace

void CloneFileType::execute(const InfoWindowState&, Store<InfoWindowState>& store) const {
    chooseAndClone(store, {EditableField::typeCode});
}

void CloneCreator::execute(const InfoWindowState&, Store<InfoWindowState>& store) const {
    chooseAndClone(store, {EditableField::creatorCode});
}

void CloneTypeAndCreator::execute(const InfoWindowState&, Store<InfoWindowState>& store) const {
    chooseAndClone(store, {EditableField::creatorCode, EditableField::typeCode});
}

}  // namespace tavrin::info
