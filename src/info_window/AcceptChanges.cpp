#include "info_window/AcceptChanges.h"

#include <QFile>

#include <cstdlib>
#include <exception>
#include <system_error>
#include <vector>

#include "files/AppleAttributeView.h"
#include "files/BasicAttributeView.h"
#include "files/FileNameValidation.h"
#include "files/FileSystem.h"
#include "files/MutableAppleAttributes.h"
#include "files/MutableBasicAttributes.h"
#include "formatters/Dates.h"
#include "info_window/InfoWindowEvents.h"
#include "platform/HeldItem.h"
#include "platform/Log.h"
#include "store/Store.h"
#include "utilities/Dispatch.h"

namespace tavrin::info {

namespace {

QString errorText(const std::error_code& error) { return QString::fromStdString(error.message()); }

// The bytes of the item's last path component.
std::string nameBytes(const Path& item) {
    const std::string path = item.posixPath();
    const size_t slash = path.rfind('/');
    // For "/a/b.txt" the slash is at 2, so the name starts at 3: "b.txt". A path without a slash
    // is its own name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Whether writing `newName` changes the item's name. A name that is not UTF-8 reads with U+FFFD
// for its bytes: that text written back would put U+FFFD's bytes in place of the item's own, so
// it is the name unchanged, not a rename.
bool renames(const QString& newName, const Path& item) {
    if (QFile::encodeName(newName).toStdString() == nameBytes(item)) return false;
    return item.hasExactName() || newName != item.name();
}

// The edits sorted onto the two editable copies; a typed name is kept aside for the rename.
struct Edits {
    // The two lists name the fields a failed write is reported with. The name is in neither, as
    // the rename reports it itself.
    std::vector<EditableField> basicFields;
    std::vector<EditableField> finderFields;
    std::optional<QString> newName;
};

// Sets the edit's value through `setter` when it is of kind T, and notes the field as written by
// that copy. Each field's edit carries one kind of value; one of another kind is not written.
template <class T, class Copy, class Setter>
bool put(const PendingValue& value, Copy& copy, Setter setter, EditableField field,
         std::vector<EditableField>& fields) {
    const T* typed = valueAs<T>(value);
    // Returning false here leaves both the copy and the field list untouched, and the caller logs
    // the edit.
    if (!typed) return false;
    (copy.*setter)(*typed);
    fields.push_back(field);
    return true;
}

// Changes the two copies and leaves the writing to Application::run. With edits to `created` and
// `fileLocked`, the date goes to `basic` and `basicFields`, the lock to `finder` and
// `finderFields`, so a failed Finder write later names `fileLocked` alone.
Edits putOnCopies(const Path& item, const std::map<EditableField, PendingValue>& changes, MutableBasicAttributes& basic,
                  MutableAppleAttributes& finder) {
    using B = MutableBasicAttributes;
    using A = MutableAppleAttributes;
    Edits edits;
    auto& basicFields = edits.basicFields;
    auto& finderFields = edits.finderFields;
    for (const auto& [field, value] : changes) {
        bool written = false;
        switch (field) {
        case EditableField::name:
            if (const QString* name = valueAs<QString>(value)) edits.newName = *name;
            // A name edit that holds no text leaves `newName` empty, so it is logged below and
            // causes no rename.
            written = edits.newName.has_value();
            break;
        case EditableField::icon: written = put<FileIcon>(value, finder, &A::setIcon, field, finderFields); break;
        case EditableField::tags:
            written = put<QSet<FinderTag>>(value, finder, &A::setTags, field, finderFields);
            break;
        case EditableField::hiddenExtension:
            written = put<bool>(value, basic, &B::setExtensionHidden, field, basicFields);
            break;
        case EditableField::invisible: written = put<bool>(value, basic, &B::setInvisible, field, basicFields); break;
        // The two locks and the stationery flag go on the Finder copy, unlike the hidden flags
        // above, so a failure to write them is reported under the Finder step.
        case EditableField::nameLocked:
            written = put<bool>(value, finder, &A::setNameLocked, field, finderFields);
            break;
        case EditableField::fileLocked: written = put<bool>(value, finder, &A::setLocked, field, finderFields); break;
        case EditableField::stationary:
            written = put<bool>(value, finder, &A::setStationary, field, finderFields);
            break;
        case EditableField::created:
            written = put<QDateTime>(value, basic, &B::setCreationDate, field, basicFields);
            break;
        case EditableField::modified:
            written = put<QDateTime>(value, basic, &B::setLastModifiedDate, field, basicFields);
            break;
        case EditableField::accessed:
            // "None" chosen for the access date: the copy cannot hold an absent one, so it stays.
            if (!value) continue;
            written = put<QDateTime>(value, basic, &B::setLastAccessedDate, field, basicFields);
            break;
        case EditableField::typeCode:
        case EditableField::creatorCode:
            // An absent code is an edit too: it clears the code.
            if (!value) {
                if (field == EditableField::typeCode) finder.setTypeCode(std::nullopt);
                else finder.setCreatorCode(std::nullopt);
                finderFields.push_back(field);
                continue;
            }
            written = field == EditableField::typeCode
                          ? put<QString>(value, finder, &A::setTypeCode, field, finderFields)
                          : put<QString>(value, finder, &A::setCreatorCode, field, finderFields);
            break;
        // These fall through to the warning with `written` still false. Listing them instead of
        // using a default lets the compiler warn when a new field has no case.
        case EditableField::owner:
        case EditableField::group:
        case EditableField::ownerPermissions:
        case EditableField::groupPermissions:
        case EditableField::globalPermissions: break;
        }
        // An edit that found no place is logged and skipped. It does not fail the apply, and the
        // other edits are still written.
        if (!written) {
            LOG_WARNING(QStringLiteral("unhandled update. item=") + item.description() + QStringLiteral(" field=") +
                        caseName(field) + QStringLiteral(" value=") + description(value));
        }
    }
    return edits;
}

// One run of an apply: the copies, the snapshots taken before any edit, and the writes made.
class Application {
public:
    Application(const Path& item, const std::shared_ptr<const BasicAttributeView>& basicView,
                const std::shared_ptr<const AppleAttributeView>& finderView)
        : item_(item), basic_(*basicView), finder_(*finderView), basicBefore_(basic_), finderBefore_(finder_) {}

    ApplyOutcome run(const std::map<EditableField, PendingValue>& changes) {
        const Edits edits = putOnCopies(item_, changes, basic_, finder_);

        std::optional<Path> destination;
        if (edits.newName && renames(*edits.newName, item_)) {
            if (const std::error_code refused = checkFileName(*edits.newName)) {
                return fail(ApplyStep::nameCheck, {EditableField::name}, refused);
            }
            const Path folder = item_.parent().value_or(item_.fileSystem()->rootPath());
            destination = Path(folder.fileSystem(),
                               Path::appendingComponent(folder.url(), QFile::encodeName(*edits.newName).toStdString()));
        }

        if (basic_.hasChanges()) {
            written_.push_back(ApplyStep::basicAttributes);
            if (auto error = write([&] { fileSystem().updateBasicAttributes(item_, basic_); })) {
                return fail(ApplyStep::basicAttributes, edits.basicFields, *error);
            }
            datesStoredOtherwise_ = readBackDates(changes);
        }
        if (finder_.hasChanges()) {
            written_.push_back(ApplyStep::finderAttributes);
            if (auto error = write([&] { fileSystem().updateFinderAttributes(item_, finder_); })) {
                return fail(ApplyStep::finderAttributes, edits.finderFields, *error);
            }
        }
        if (destination) {
            const MoveResult moved = fileSystem().move(item_, *destination);
            if (!moved.succeeded()) {
                LOG_ERROR(QStringLiteral("unable to rename file. path=") + item_.description() +
                          QStringLiteral(" destination=") + destination->description() + QStringLiteral(" error=") +
                          errorText(moved.error));
                return fail(ApplyStep::rename, {EditableField::name}, moved.error);
            }
        }
        // Renamed in its folder, it is still the item read.
        if (destination) destination = destination->holding(item_.identity());
        return {destination, std::nullopt, datesStoredOtherwise_};
    }

private:
    FileSystem& fileSystem() const { return *item_.fileSystem(); }

    // The dates asked for against what the item holds after the write. Within 2 s is as asked:
    // some file systems (FAT) keep times in steps of 2 s.
    std::vector<DateStoredOtherwise> readBackDates(const std::map<EditableField, PendingValue>& changes) const {
        std::vector<DateStoredOtherwise> differing;
        const auto stored = fileSystem().basicAttributes(item_);
        if (!stored) return differing;
        for (const auto& [field, value] : changes) {
            const QDateTime* asked = valueAs<QDateTime>(value);
            if (!asked) continue;
            std::optional<QDateTime> kept;
            if (field == EditableField::modified) kept = stored->lastModifiedDate();
            else if (field == EditableField::accessed) kept = stored->lastAccessedDate();
            else if (field == EditableField::created) kept = stored->creationDate();
            else continue;
            // A creation date the file system does not keep is not written at all.
            if (!kept || std::llabs(kept->msecsTo(*asked)) < 2000) continue;
            differing.push_back({field, *asked, *kept});
            LOG_WARNING(QStringLiteral("date stored otherwise than asked. path=") + item_.description() +
                        QStringLiteral(" field=") + caseName(field) + QStringLiteral(" asked=") +
                        asked->toString(Qt::ISODateWithMs) + QStringLiteral(" stored=") +
                        kept->toString(Qt::ISODateWithMs));
        }
        return differing;
    }

    // Runs a write and turns a thrown std::system_error into its code; an empty result means it
    // was written. Other exceptions pass through to the caller. Inside the body `write` is the
    // parameter, not this function.
    template <class Write>
    static std::optional<std::error_code> write(const Write& write) {
        try {
            write();
            return std::nullopt;
        } catch (const std::system_error& error) {
            return error.code();
        }
    }

    // Puts back every write that was made, the failed one too (it may have written part of its
    // values), from the snapshots; writes never made are left alone, so that nothing another
    // program changed meanwhile is overwritten with old values.
    ApplyOutcome fail(ApplyStep step, std::vector<EditableField> fields, std::error_code error) {
        // A step refused because the path leads elsewhere now wrote nothing.
        if (error == HeldItem::movedOrReplaced() && !written_.empty() && written_.back() == step) written_.pop_back();
        ApplyFailure failure{item_, step, std::move(fields), error, {}, {}};
        for (ApplyStep written : written_) {
            std::optional<std::error_code> rollbackError;
            if (written == ApplyStep::basicAttributes) {
                MutableBasicAttributes before = basicBefore_;
                before.raiseHasChanges();
                rollbackError = write([&] { fileSystem().updateBasicAttributes(item_, before); });
                if (rollbackError) {
                    LOG_ERROR(QStringLiteral("failed to rollback basic attributes. path=") + item_.description() +
                              QStringLiteral(" error=") + errorText(*rollbackError));
                }
            } else {
                rollbackError = write([&] { fileSystem().updateFinderAttributes(item_, finderBefore_); });
                if (rollbackError) {
                    LOG_ERROR(QStringLiteral("failed to rollback finder attributes. path=") + item_.description() +
                              QStringLiteral(" error=") + errorText(*rollbackError));
                }
            }
            if (rollbackError) failure.rollbackFailures.emplace_back(written, *rollbackError);
            else failure.rolledBack.push_back(written);
        }
        LOG_ERROR(QStringLiteral("failed to apply changes. ") + failure.logDescription());
        return {std::nullopt, std::move(failure), {}};
    }

    Path item_;
    MutableBasicAttributes basic_;
    MutableAppleAttributes finder_;
    // Copies made before any edit: the values (and the comment) the item had when it was read.
    const MutableBasicAttributes basicBefore_;
    const MutableAppleAttributes finderBefore_;
    std::vector<ApplyStep> written_;
    std::vector<DateStoredOtherwise> datesStoredOtherwise_;
};

std::vector<EditableField> fieldsOf(const std::map<EditableField, PendingValue>& changes) {
    std::vector<EditableField> fields;
    fields.reserve(changes.size());
    for (const auto& entry : changes) fields.push_back(entry.first);
    return fields;
}

}  // namespace

QString DateStoredOtherwise::message(const Path& item) const {
    // Named by the title of its pop-up in the window.
    const QString title = field == EditableField::created    ? QStringLiteral("Created")
                          : field == EditableField::accessed ? QStringLiteral("Accessed")
                                                             : QStringLiteral("Modified");
    return QStringLiteral("The %1 date of \u201C%2\u201D could not be stored as %3: the file system keeps %4.")
        .arg(title, item.name(), Dates::string(asked), Dates::string(stored));
}

ApplyOutcome applyChanges(const Path& item, const std::map<EditableField, PendingValue>& changes) {
    const std::shared_ptr<FileSystem>& fileSystem = item.fileSystem();
    const auto basicView = fileSystem ? fileSystem->basicAttributes(item) : nullptr;
    const auto finderView = fileSystem ? fileSystem->finderAttributes(item) : nullptr;
    if (!basicView || !finderView) {
        ApplyFailure failure{
            item, ApplyStep::reading, fieldsOf(changes), std::make_error_code(std::errc::no_such_file_or_directory), {}, {}};
        LOG_ERROR(QStringLiteral("failed to apply changes. ") + failure.logDescription());
        return {std::nullopt, std::move(failure), {}};
    }
    return Application(item, basicView, finderView).run(changes);
}

void AcceptChanges::execute(const InfoWindowState& state, Store<InfoWindowState>& store) const {
    const std::optional<Path> item = state.displayedPath();
    if (!item) return;
    if (state.applying) {
        LOG_DEBUG(QStringLiteral("an apply is still running. item=") + item->description());
        return;
    }
    store.dispatch(ApplyStarted());
    Dispatch::inBackground([item = *item, changes = state.changes, store = store.weak()] {
        ApplyOutcome outcome;
        try {
            outcome = applyChanges(item, changes);
        } catch (const std::exception& error) {
            LOG_ERROR(QStringLiteral("failed to apply changes. item=") + item.description() +
                      QStringLiteral(" error=") + QString::fromUtf8(error.what()));
            outcome.failure = ApplyFailure{
                item, ApplyStep::reading, fieldsOf(changes), std::make_error_code(std::errc::io_error), {}, {}};
        }
        if (outcome.succeeded()) {
            ChangesApplied applied(outcome.replacementPath, item, changes);
            for (const DateStoredOtherwise& date : outcome.datesStoredOtherwise) applied.notices << date.message(item);
            store.dispatch(applied);
        } else {
            const std::error_code error = outcome.failure->error;
            store.dispatch(ChangesFailed(error, std::move(outcome.failure)));
        }
    });
}

}  // namespace tavrin::info
