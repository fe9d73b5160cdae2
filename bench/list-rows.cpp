// Builds one list row per path and adds them to a list, as a list window does when the find window
// hands it its hits (AddItems builds them so, on the background queue).
//   bench_list-rows PATHS     PATHS holds one POSIX path per line
// Prints "rows=<count> bytes=<sum of the file rows' sizes>" so the script can check the work.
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
    auto rows = RowBuilds::rowsFor(paths);
    state.react(ItemsAddedEvent(std::move(paths), std::move(rows)));

    long long bytes = 0;
    for (const auto& row : state.dataSource->items()) bytes += row->byteCount() > 0 ? row->byteCount() : 0;
    std::printf("rows=%zu bytes=%lld\n", state.dataSource->items().size(), bytes);
    return 0;
}
