// Sorts the rows of a shown list window by name, as a click on the Name column does, and waits
// until the outline shows them in their new order.
//   bench_sort-list-window PATHS    PATHS holds one POSIX path per line
// Prints "rows=<count>" for the script to check, then "seconds=<time of the sort>".
#include "ListWindowBench.h"

#include <QHeaderView>

#include "list_window/AddItems.h"
#include "list_window/ui/ListWindowDataSource.h"

using namespace tavrin;
using namespace tavrin::list;

int main(int argc, char** argv) {
    return bench::withListWindow(argc, argv, [](ListWindow& window, QTreeView& outline, const std::vector<std::string>& lines) {
        window.store().perform(AddItems(bench::pathsOf(lines)));
        const int total = int(lines.size());
        bench::runUntil([&] { return outline.model()->rowCount() == total; });
        QCoreApplication::processEvents();

        QElapsedTimer took;
        took.start();
        outline.header()->setSortIndicator(ListWindowDataSource::nameColumn, Qt::AscendingOrder);
        QCoreApplication::processEvents();
        (void)outline.visualRect(outline.model()->index(total - 1, 0));
        QCoreApplication::processEvents();
        const double seconds = double(took.nsecsElapsed()) / 1e9;

        std::printf("rows=%zu\n", window.store().state().rows->size());
        std::printf("seconds=%.4f\n", seconds);
        return 0;
    });
}
