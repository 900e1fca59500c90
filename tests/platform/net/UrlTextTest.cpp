// URLs in log lines keep where they point and lose what they carry.
#include <gtest/gtest.h>

#include "platform/net/HttpClient.h"

namespace arena {
namespace {

TEST(UrlText, ALoggedUrlKeepsSchemeHostPortAndPathOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://127.0.0.1:4318/v1/logs", "http://127.0.0.1:4318/v1/logs"},
        {"https://user:secret@collector.example:8443/a/b?api_key=k#frag", "https://collector.example:8443/a/b"},
        {"HTTPS://host", "https://host"},
        {"http://host?token=t", "http://host"},
        {"http://a@b@host/p", "http://host/p"},
        {"ftp://host/file", "<url>"},
        {"not a url", "<url>"},
        {"http://", "<url>"},
        {"http://:80/x", "<url>"},
        {"http://host/with space", "<url>"},
    };
    for (const auto& [url, logged] : cases) EXPECT_EQ(RedactUrl(url), logged) << url;
}

TEST(UrlText, OnlyAbsoluteHttpUrlsWithAHostAreUrls) {
    EXPECT_TRUE(IsHttpUrl("http://127.0.0.1:9/x"));
    EXPECT_TRUE(IsHttpUrl("https://h"));
    EXPECT_FALSE(IsHttpUrl(""));
    EXPECT_FALSE(IsHttpUrl("file:///etc/passwd"));
    EXPECT_FALSE(IsHttpUrl("http:/host"));
    EXPECT_FALSE(IsHttpUrl("http://host\n"));
}

} // namespace
} // namespace arena
