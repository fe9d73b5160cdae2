#pragma once

#include "utilities/ui/OpenPanelOptions.h"

class QDialog;

namespace tavrin {

// The real open panels. Qt's own (non-native) file dialog serves where it has a matching mode: one
// file, one folder, several files. Choosing files and folders together, or several folders, needs
// the small chooser of ItemChooserDialog.
namespace OpenPanel {

// A new panel, not yet shown, that deletes itself once it has closed and called `completion`.
QDialog* create(const OpenPanelOptions& options, OpenPanelCompletion completion);

// Creates the panel and shows it, non-modal.
void present(const OpenPanelOptions& options, OpenPanelCompletion completion);

}  // namespace OpenPanel

}  // namespace tavrin
