/*
 * Logs a failed name lookup the first time it happens and stays silent on repeats, using a set
 * shared by all callers for the life of the process.
 */
#include "platform/animation/detail/UnknownName.h"

#include <cstdint>
#include <string>
#include <unordered_set>

#include "platform/base/Log.h"

namespace arena::detail {

void ReportUnknownName(std::string_view what, NameHash hash, std::string_view name, std::string_view controller) {
    static std::unordered_set<std::uint64_t> reported;
    // The kind's hash fills the upper 32 bits and the name's the lower. The controller is not part
    // of the key, so a second controller lacking the same name logs nothing.
    const std::uint64_t key = (static_cast<std::uint64_t>(StringToHash(what)) << 32) | hash;
    if (!reported.insert(key).second) return;
    if (name.empty())
        Log::Debug("animator '{}': no {} with name hash {:#010x}; ignored", controller, what, hash);
    else
        Log::Debug("animator '{}': no {} '{}'; ignored", controller, what, name);
}

} // namespace arena::detail
