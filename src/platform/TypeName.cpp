/*
 * Demangles a type's runtime name and strips its qualifiers, falling back to the raw name when
 * demangling fails.
 */
#include "platform/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace tavrin {

namespace TypeName {

QString unqualified(const std::type_info& type) {
    int status = 0;
    // The demangler allocates the buffer with malloc, hence free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                          &std::free);
    const QString full = QString::fromUtf8(status == 0 && demangled ? demangled.get() : type.name());
    // The last "::" outside template arguments starts the name.
    int depth = 0;
    qsizetype start = 0;
    // For "a::B<c::D>", start ends at 3 and the result keeps its arguments: "B<c::D>".
    for (qsizetype i = 0; i + 1 < full.size(); ++i) {
        if (full[i] == u'<') ++depth;
        else if (full[i] == u'>') --depth;
        else if (depth == 0 && full[i] == u':' && full[i + 1] == u':') start = i + 2;
    }
    return full.mid(start);
}

}  // namespace TypeName

}  // namespace tavrin
