/*
 * Collects the selected items' names and puts them on the clipboard from the main thread.
 */
#include "list_window/ui/CopyNames.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringList>

#include "utilities/Dispatch.h"

namespace tavrin::list {

void CopyNames::execute(const ListWindowState& state, Store<ListWindowState>&) const {
    QStringList names;
    for (const Path& item : state.selectedItems()) names << item.name();
    Dispatch::onMain([text = names.join(QLatin1Char('\n'))] {
        auto* data = new QMimeData;
        data->setText(text);
        // The clipboard takes ownership of `data`, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(data);
    });
}

}  // namespace tavrin::list
