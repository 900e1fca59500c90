/*
 * Turns the settings document into a checked AnalyticsSettings. Each value goes through a small
 * helper that reads one field and reports a bad value through that field's reader, so the message
 * can point at the exact place. The checks run top to bottom, and one of them uses a value read
 * just before it. UseBaseUrl can afterwards redirect a loaded result to another collector.
 */
#include "analytics/AnalyticsSettings.h"

#include "config/JsonFieldReader.h"
#include "platform/core/JsonFile.h"
#include "platform/net/HttpClient.h"

namespace {

double InRange(const JsonFieldReader& r, double min, double max) {
    const double v = r.Float();
    if (v < min || v > max) r.Fail("must be from " + std::to_string(min) + " to " + std::to_string(max));
    return v;
}

int IntInRange(const JsonFieldReader& r, int min, int max) {
    const int v = r.Int32();
    if (v < min || v > max) r.Fail("must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    return v;
}

std::string Url(const JsonFieldReader& r) {
    std::string url = r.String();
    // An empty text passes on purpose: it means that nothing is sent or probed.
    if (!url.empty() && !arena::IsHttpUrl(url)) r.Fail("must be empty or an http:// or https:// URL");
    return url;
}

AnalyticsClientSettings Client(const JsonFieldReader& r) {
    r.ExpectObject({"endpoint", "key"});
    AnalyticsClientSettings c;
    c.endpoint = Url(r.Field("endpoint"));
    c.key = r.Field("key").String();
    // The key ends up in an HTTP header line, where a line break or other control character would
    // spoil the request. The cast matters where char is signed: bytes from 0x80 up would be
    // negative there and be refused as below 0x20.
    for (const char ch : c.key)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) r.Field("key").Fail("must not hold control characters");
    return c;
}

} // namespace

AnalyticsSettings AnalyticsSettings::Load(const std::filesystem::path& file) {
    // Messages carry the file name without its folder.
    return FromJson(arena::ReadJsonFile(file), file.filename().string());
}

AnalyticsSettings AnalyticsSettings::FromJson(const nlohmann::json& doc, const std::string& name) {
    const JsonFieldReader root(doc, "", name);
    root.ExpectObject({"appMetrics", "gameAnalytics", "socialNetwork", "connectivityProbe", "upload", "outboxCapacity"});
    AnalyticsSettings s;
    s.appMetrics = Client(root.Field("appMetrics"));
    s.gameAnalytics = Client(root.Field("gameAnalytics"));
    s.socialNetwork = Client(root.Field("socialNetwork"));
    const JsonFieldReader probe = root.Field("connectivityProbe");
    probe.ExpectObject({"page", "timeoutSeconds"});
    s.probePage = Url(probe.Field("page"));
    s.probeTimeoutSeconds = InRange(probe.Field("timeoutSeconds"), 0.1, 120);
    const JsonFieldReader upload = root.Field("upload");
    upload.ExpectObject({"batchSize", "batchDelaySeconds", "retryBaseSeconds", "retryMaxSeconds", "requestTimeoutSeconds"});
    s.batchSize = IntInRange(upload.Field("batchSize"), 1, 1000);
    s.batchDelaySeconds = InRange(upload.Field("batchDelaySeconds"), 0, 3600);
    s.retryBaseSeconds = InRange(upload.Field("retryBaseSeconds"), 0.01, 3600);
    // The lower bound is the base just read, so retryBaseSeconds must be read first. With a base
    // of 2, a maximum of 1 is refused and 2 is accepted.
    s.retryMaxSeconds = InRange(upload.Field("retryMaxSeconds"), s.retryBaseSeconds, 86400);
    s.requestTimeoutSeconds = InRange(upload.Field("requestTimeoutSeconds"), 0.1, 600);
    s.outboxCapacity = IntInRange(root.Field("outboxCapacity"), 1, 1000000);
    return s;
}

void AnalyticsSettings::UseBaseUrl(std::string_view baseUrl) {
    while (!baseUrl.empty() && baseUrl.back() == '/') baseUrl.remove_suffix(1);
    const std::string base(baseUrl);
    // Both fields are replaced, and the empty key makes SenderOptions leave out the Authorization
    // header.
    appMetrics = {base + AppMetricsPath, ""};
    gameAnalytics = {base + GameAnalyticsPath, ""};
    socialNetwork = {base + SocialNetworkPath, ""};
}
