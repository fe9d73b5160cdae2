// One exact file name, case-sensitive.
#include "SearchBench.h"

int main(int argc, char** argv) {
    SearchDescriptor criteria;
    criteria.name = SearchDescriptor::Name{true, NameSearchOption::Is{{"item0123456.txt"}}, false};
    return SearchBench::main(argc, argv, criteria);
}
