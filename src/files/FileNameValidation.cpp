/*
 * Checks a proposed file name and reports the first rule it breaks as a std::error_code.
 * checkFileName returns a bare enum value, which the is_error_code_enum specialisation turns into
 * an error code through make_error_code; the category then supplies the translated message when
 * somebody asks for it.
 */
#include "files/FileNameValidation.h"

#include <QFile>

#include "platform/Localizable.h"

namespace tavrin {

namespace {

// Linux limits one path component to 255 bytes (NAME_MAX) in the encoding the name is stored in.
constexpr qsizetype maximumNameBytes = 255;

class FileNameCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "file name"; }

    std::string message(int condition) const override {
        switch (static_cast<FileNameError>(condition)) {
        case FileNameError::empty: return text("The new name is empty.");
        case FileNameError::dotName: return text("The new name cannot be “.” or “..”.");
        case FileNameError::containsSeparator: return text("The new name cannot contain “/”.");
        case FileNameError::containsNul: return text("The new name cannot contain a NUL character.");
        case FileNameError::tooLong: return text("The new name is longer than 255 bytes.");
        }
        // Reached for a number that is no enumerator, since an error_code can be built from any
        // int.
        return text("The new name is not valid.");
    }

private:
    static std::string text(const char* key) { return Localizable::text(key).toStdString(); }
};

}  // namespace

const std::error_category& fileNameCategory() {
    // Error categories are compared by address, so there must be one object for the whole program.
    static const FileNameCategory category;
    return category;
}

std::error_code make_error_code(FileNameError error) { return {static_cast<int>(error), fileNameCategory()}; }

std::error_code checkFileName(const QString& name) {
    if (name.isEmpty()) return FileNameError::empty;
    if (name == QLatin1String(".") || name == QLatin1String("..")) return FileNameError::dotName;
    if (name.contains(QLatin1Char('/'))) return FileNameError::containsSeparator;
    if (name.contains(QChar(u'\0'))) return FileNameError::containsNul;
    // The limit counts stored bytes, not characters: in UTF-8, 128 times “é” is 256 bytes and is
    // refused.
    if (QFile::encodeName(name).size() > maximumNameBytes) return FileNameError::tooLong;
    // Value 0 means no error, which is why the enumerators start at 1.
    return {};
}

}  // namespace tavrin
