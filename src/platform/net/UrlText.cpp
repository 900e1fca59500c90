/*
 * Checks and shortens URLs by slicing views of the text, with AfterScheme as the shared first
 * step. RedactUrl slices only what IsHttpUrl has accepted.
 */
#include "platform/net/HttpClient.h"

namespace arena {

namespace {
// The part after "scheme://" when the scheme is http or https (any case).
std::string_view AfterScheme(std::string_view url, std::string_view& scheme) {
    for (std::string_view s : {std::string_view("http://"), std::string_view("https://")}) {
        if (url.size() < s.size()) continue;
        bool same = true;
        // Setting bit 0x20 lowers an ASCII capital: 'H' (0x48) becomes 'h' (0x68).
        for (std::size_t i = 0; i < s.size() && same; ++i) same = (url[i] | 0x20) == s[i] || url[i] == s[i];
        if (same) {
            scheme = s;
            return url.substr(s.size());
        }
    }
    scheme = {};
    return {};
}
} // namespace

bool IsHttpUrl(std::string_view url) {
    std::string_view scheme;
    const std::string_view rest = AfterScheme(url, scheme);
    if (scheme.empty()) return false;
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // The last '@' ends the user details, so a password containing '@' is not taken for the host.
    const std::size_t at = authority.rfind('@');
    const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    if (host.empty() || host[0] == ':') return false;
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    return true;
}

std::string RedactUrl(std::string_view url) {
    if (!IsHttpUrl(url)) return "<url>";
    std::string_view scheme;
    std::string_view rest = AfterScheme(url, scheme);
    // Cut before the search for '/', so a slash inside a query is not taken for the start of the
    // path.
    rest = rest.substr(0, rest.find_first_of("?#"));
    const std::size_t pathStart = rest.find('/');
    std::string_view authority = rest.substr(0, pathStart);
    const std::string_view path = pathStart == std::string_view::npos ? std::string_view() : rest.substr(pathStart);
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
    std::string out(scheme);
    out += authority;
    out += path;
    return out;
}

} // namespace arena
