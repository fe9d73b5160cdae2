#pragma once

#include <QAbstractItemView>
#include <QPointer>

#include "list_window/ListOutline.h"

namespace tavrin::list {

class ListWindowDataSource2;

// A list window's outline as its state sees it: an item view over the window's data source.
// Made a child of the view, so it goes with it.
class ItemViewOutline : public ListOutline {
public:
    ItemViewOutline(QAbstractItemView* view, ListWindowDataSource2* dataSource);

    std::vector<Path> selectedItems() const override;
    void deselectAll() override;

    // The window the outline is shown in; null once the view is gone.
    QWidget* window() const { return view_ ? view_->window() : nullptr; }

private:
    QPointer<QAbstractItemView> view_;
    QPointer<ListWindowDataSource2> dataSource_;
};

}  // namespace tavrin::list
