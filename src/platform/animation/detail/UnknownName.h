#pragma once
// Logs, once per kind and name, that an animator was asked for a name its
// controller does not have (internal).
#include <string_view>

#include "platform/animation/NameHash.h"

namespace arena::detail {

void ReportUnknownName(std::string_view what, NameHash hash, std::string_view name, std::string_view controller);

} // namespace arena::detail
