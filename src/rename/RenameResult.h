#pragma once

#include <QString>

#include <system_error>

namespace tavrin::rename {

// The outcome of applying a rename rule to one name: the new name, or why there is none.
class RenameResult {
public:
    static RenameResult success(QString name) { return RenameResult(std::move(name), {}); }
    static RenameResult failure(std::error_code error) { return RenameResult({}, error); }

    bool succeeded() const { return !error_; }
    const QString& name() const { return name_; }
    const std::error_code& error() const { return error_; }

private:
    RenameResult(QString name, std::error_code error) : name_(std::move(name)), error_(error) {}

    QString name_;
    std::error_code error_;
};

}  // namespace tavrin::rename
