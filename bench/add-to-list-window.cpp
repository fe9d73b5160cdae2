// Adds items to a shown list window, as a drop or the find window hands them over, and waits until
// the outline shows every row.
//   bench_add-to-list-window PATHS     PATHS holds one POSIX path per line
// Prints "rows=<count> bytes=<sum of the file rows' sizes>" for the script to check, then
// "seconds=<time from the hand-over until every row is shown>", and the longest pause of the main
// thread on standard error.
#include "ListWindowBench.h"

#include "list_window/AddItems.h"

using namespace tavrin;
using namespace tavrin::list;

int main(int argc, char** argv) {
    return bench::withListWindow(argc, argv, [](ListWindow& window, QTreeView& outline, const std::vector<std::string>& lines) {
        QElapsedTimer took;
        took.start();
        window.store().perform(AddItems(bench::pathsOf(lines)));
        const int total = int(lines.size());
        const double longestPause = bench::runUntil([&] { return outline.model()->rowCount() == total; });
        // Laying out the last row is what showing every row takes.
        outline.scrollToBottom();
        (void)outline.visualRect(outline.model()->index(total - 1, 0));
        const double seconds = double(took.nsecsElapsed()) / 1e9;

        long long bytes = 0;
        const ListWindowState state = window.store().state();
        const auto& rows = *state.rows;
        for (const auto& row : rows) bytes += std::max<int64_t>(row->byteCount(), 0);
        std::printf("rows=%zu bytes=%lld\n", rows.size(), bytes);
        std::printf("seconds=%.4f\n", seconds);
        std::printf("longest-main-thread-pause-ms=%.1f\n", longestPause);
        return 0;
    });
}
