#pragma once
// The diagnostic log. A thin front over spdlog so game code does not include it.
#include <spdlog/spdlog.h>

namespace arena::Log {

template <typename... A> void Info(spdlog::format_string_t<A...> f, A&&... a) { spdlog::info(f, std::forward<A>(a)...); }
template <typename... A> void Warn(spdlog::format_string_t<A...> f, A&&... a) { spdlog::warn(f, std::forward<A>(a)...); }
template <typename... A> void Error(spdlog::format_string_t<A...> f, A&&... a) { spdlog::error(f, std::forward<A>(a)...); }
template <typename... A> void Debug(spdlog::format_string_t<A...> f, A&&... a) { spdlog::debug(f, std::forward<A>(a)...); }

// Sets up the default logger (stderr, "[time] [level] text"); level from text.
void Init(const std::string& level = "info");

} // namespace arena::Log
