#pragma once

#include <QStringList>
#include <QWidget>

class QHBoxLayout;

namespace tavrin::info {

// The item's Finder tags as a row of read-only tokens, one label each, shown as plain text.
class TagTokenRow : public QWidget {
    Q_OBJECT

public:
    explicit TagTokenRow(QWidget* parent = nullptr);

    const QStringList& tokens() const { return tokens_; }
    void setTokens(const QStringList& tokens);

private:
    QHBoxLayout* layout_;
    QStringList tokens_;
};

}  // namespace tavrin::info
