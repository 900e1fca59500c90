/*
 * Keeps the throw behind RenameKey() in one ordinary function, outside the header's template.
 */
#include "tools/ArrayTools.h"

#include <stdexcept>

namespace Velkaro::Tools::Arrays::Detail {

void ThrowMissingKey() {
    throw std::out_of_range("RenameKey: the key to rename is not in the dictionary");
}

} // namespace Velkaro::Tools::Arrays::Detail
