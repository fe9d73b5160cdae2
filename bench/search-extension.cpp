// Every item with the extension txt, or the one given: bench_search-extension ROOT [EXTENSION].
#include "SearchBench.h"

#include <cstring>

using namespace tavrin;
using namespace tavrin::find;

int main(int argc, char** argv) {
    SearchDescriptor criteria;
    const bool given = argc == 3 && std::strcmp(argv[1], "generate") != 0;
    criteria.extension = SearchDescriptor::Extension{given ? QString::fromUtf8(argv[2]) : QStringLiteral("txt"), false};
    return SearchBench::main(given ? 2 : argc, argv, criteria);
}
