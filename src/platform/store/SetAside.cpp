/*
 * Moves an unusable store file out of the way under a free time-stamped name, along with its
 * companion files. The name is chosen first, then the main file is renamed, then the companions.
 * An empty path returned means that the main file is still in place, so the caller must not expect
 * a fresh start.
 */
#include "platform/store/SetAside.h"

#include <ctime>
#include <string>
#include <system_error>

#include "platform/base/Log.h"

namespace fs = std::filesystem;

namespace arena {

namespace {

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Also true for a dangling symbolic link, which rename would replace.
bool Taken(const fs::path& p) {
    std::error_code ec;
    // An error other than "not found" also counts as taken, which errs towards leaving files
    // alone.
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
    fs::path r = p;
    r += std::string(suffix);
    return r;
}

} // namespace

fs::path FreeSetAsideName(const fs::path& file) {
    fs::path base = file;
    base += ".corrupt-";
    base += UtcStamp();
    // The stamp has a resolution of one second, so names can clash: the first try has no number,
    // the next ends in "-2", the last in "-9999".
    for (int n = 1; n < 10000; ++n) {
        fs::path candidate = base;
        if (n > 1) {
            candidate += "-";
            candidate += std::to_string(n);
        }
        bool free = !Taken(candidate);
        for (std::string_view s : kStoreCompanionSuffixes) free = free && !Taken(WithSuffix(candidate, s));
        if (free) return candidate;
    }
    return {};
}

fs::path SetAsideStoreFile(const fs::path& file, std::string_view reason) {
    const fs::path aside = FreeSetAsideName(file);
    std::error_code ec;
    if (aside.empty()) {
        Log::Error("store file {} is unusable ({}) and no free name was found to move it aside", file.string(),
                   reason);
        return {};
    }
    fs::rename(file, aside, ec);
    if (ec) {
        Log::Error("store file {} is unusable ({}) and could not be moved to {}: {}", file.string(), reason,
                   aside.string(), ec.message());
        return {};
    }
    for (std::string_view s : kStoreCompanionSuffixes) {
        const fs::path from = WithSuffix(file, s);
        if (!Taken(from)) continue;
        fs::rename(from, WithSuffix(aside, s), ec);
        if (ec) {
            Log::Warn("could not move {} aside ({}); deleting it", from.string(), ec.message());
            // A companion left under the old name could be picked up by SQLite as belonging to the
            // new database.
            fs::remove(from, ec);
        }
    }
    Log::Warn("store file {} is unusable ({}); moved it aside to {} and started a fresh store", file.string(),
              reason, aside.string());
    return aside;
}

} // namespace arena
