// Every name containing 12345, case-sensitive.
#include "SearchBench.h"

using namespace tavrin;
using namespace tavrin::find;

int main(int argc, char** argv) {
    SearchDescriptor criteria;
    // The and_ operator joins a list that holds one text here, so it has nothing to combine.
    criteria.name = SearchDescriptor::Name{true, NameSearchOption::Contains{{"12345"}, BooleanOperator::and_}, false};
    return SearchBench::main(argc, argv, criteria);
}
