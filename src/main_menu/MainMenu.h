#pragma once

#include <QString>

class QAction;
class QMenuBar;
class QWidget;

namespace tavrin {

// The main menu, built from MainMenu.ui. Linux has no menu bar of the application's own, so every
// window of ours carries one of these; their items reach the application delegate. Items are
// found by their objectName, never by their (translated) titles.
namespace MainMenu {

QMenuBar* create(QWidget* parent = nullptr);

// The item `item` of the menu `menu` (objectNames), or null when either is missing.
QAction* findItem(const QMenuBar* menuBar, const QString& menu, const QString& item);

}  // namespace MainMenu

}  // namespace tavrin
