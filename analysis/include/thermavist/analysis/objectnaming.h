#pragma once

#include "thermavist/core/documentobject.h"

#include <memory>
#include <string>
#include <vector>

namespace tv::analysis {

using ObjectList = std::vector<std::unique_ptr<core::DocumentObject>>;

// The type's pattern ("S%d", "R%d", ...) with the smallest d >= 1 that no
// object of the same type in the list is named.
std::string nextFreeName(const ObjectList &objects, int typeCode);
// The pattern ("X%d", "A%d") with the smallest d >= 1 that no object at all is named.
std::string nextFreeNameAny(const ObjectList &objects, const char *pattern);
// True when an object of any type carries the name.
bool nameInUse(const ObjectList &objects, const std::string &name);

} // namespace tv::analysis
