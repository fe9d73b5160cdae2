// One exact file name, case-sensitive.
#include "SearchBench.h"

using namespace tavrin;
using namespace tavrin::find;

int main(int argc, char** argv) {
    SearchDescriptor criteria;
    criteria.name = SearchDescriptor::Name{true, NameSearchOption::Is{{"item0123456.txt"}}, false};
    // argc and argv pass through unchanged, since this search takes no argument of its own.
    return SearchBench::main(argc, argv, criteria);
}
