#pragma once

#include <QString>

#include <typeinfo>

namespace tavrin {

namespace TypeName {

// The class's own name without namespaces or enclosing classes: "InfoWindow" for ns::InfoWindow.
QString unqualified(const std::type_info& type);

}  // namespace TypeName

}  // namespace tavrin
