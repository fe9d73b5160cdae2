// Every item with the extension txt.
#include "SearchBench.h"

int main(int argc, char** argv) {
    SearchDescriptor criteria;
    criteria.extension = SearchDescriptor::Extension{"txt", false};
    return SearchBench::main(argc, argv, criteria);
}
