#pragma once

#include <QAbstractListModel>

#include "files/Path.h"
#include "info_window/InfoWindowPaths.h"

namespace tavrin::info {

// The items of the info window's file pop-up: one entry per item of the window, its name shown
// and its position in the window's items as its data. Names are made when the pop-up asks for
// them, so a window of 100,000 items fills its pop-up at once.
class FilePickerItems : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    const InfoWindowPaths& paths() const { return paths_; }
    void setPaths(InfoWindowPaths paths);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    InfoWindowPaths paths_;
};

}  // namespace tavrin::info
