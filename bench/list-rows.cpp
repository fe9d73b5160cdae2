// Builds one list row per path and adds them to a list, as a list window does when the find window
// hands it its hits (AddItems builds them so, in batches, on the background queue).
//   bench_list-rows PATHS     PATHS holds one POSIX path per line
// Prints "<size> <modified, seconds since 1970> <name>" for each row, for the script to check.
#include <cstdio>
#include <vector>

#include "PathLines.h"
#include "list_window/ListWindowEvents.h"
#include "list_window/ListWindowState.h"
#include "list_window/RowBuilds.h"

using namespace tavrin;
using namespace tavrin::list;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PATHS\n", argv[0]);
        return 2;
    }
    std::vector<Path> paths = bench::pathsOf(bench::linesOf(argv[1]));

    ListWindowState state;
    RowBuilds::inBatches(paths, [&state](std::vector<Path> batch, std::vector<PathListItem::Row> rows) {
        state.react(ItemsAddedEvent(std::move(batch), std::move(rows)));
        return true;
    });

    for (const auto& row : *state.rows) bench::printRow(*row);
    return 0;
}
