// Every item with the extension txt.
#include "SearchBench.h"

using namespace tavrin;
using namespace tavrin::find;

int main(int argc, char** argv) {
    SearchDescriptor criteria;
    criteria.extension = SearchDescriptor::Extension{"txt", false};
    return SearchBench::main(argc, argv, criteria);
}
