/*
 * Installs the "arena" stderr logger as spdlog's default, reusing it on a repeated Init because
 * registering the same name twice throws.
 */
#include "platform/base/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

namespace arena::Log {

void Init(const std::string& level) {
    auto logger = spdlog::get("arena");
    if (!logger) logger = spdlog::stderr_color_mt("arena");
    logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
    spdlog::set_default_logger(logger);
    spdlog::set_level(spdlog::level::from_str(level));
}

} // namespace arena::Log
