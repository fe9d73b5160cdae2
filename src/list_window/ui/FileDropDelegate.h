#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace tavrin::list {

// What receives the items dropped on a list window: their URLs, in the order they were dragged.
class FileDropDelegate {
public:
    virtual ~FileDropDelegate() = default;
    virtual void dropped(const QList<QUrl>& files) = 0;
};

}  // namespace tavrin::list

Q_DECLARE_INTERFACE(tavrin::list::FileDropDelegate, "org.tavrin.Tavrin.FileDropDelegate")
