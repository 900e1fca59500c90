// The desktop HTTP client: one worker thread drives a libcurl multi handle;
// finished transfers wait in a queue until the main thread polls.
#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/base/Log.h"
#include "platform/net/HttpClient.h"

namespace arena {

namespace {

std::once_flag gCurlInit;

// NaN and the infinities become max before the clamp, since a NaN cannot be ordered. With the
// floor of 0.001 that Start passes, zero or a negative value gives 1 ms; a plain 0 would tell
// libcurl to set no total timeout.
long Milliseconds(double seconds, double min, double max) {
    if (!std::isfinite(seconds)) seconds = max;
    return static_cast<long>(std::clamp(seconds, min, max) * 1000.0);
}

// A Transfer moves by unique_ptr from _incoming to the worker's _active, then through _finished to
// _delivering; a refused one skips _active. It has one owner at a time and its address stays
// fixed, which libcurl's pointers into it rely on. The mutex guards the lists where ownership
// crosses threads.
class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient() {
        std::call_once(gCurlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        _multi = curl_multi_init();
        // Started in the body, once every member has its initial value: Run uses _mutex and the
        // lists, which are declared after _worker.
        _worker = std::thread([this] { Run(); });
    }

    // The worker must be joined before _active is touched, since no lock guards that list. Easy
    // handles are detached and freed before the multi handle goes. Callbacks of unfinished or
    // undelivered requests are dropped without running.
    ~CurlHttpClient() override {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        curl_multi_wakeup(_multi);
        _worker.join();
        for (auto& t : _active) {
            curl_multi_remove_handle(_multi, t->easy);
            t->Free();
        }
        curl_multi_cleanup(_multi);
    }

    void Send(HttpRequest request, HttpCallback done) override {
        auto t = std::make_unique<Transfer>();
        t->request = std::move(request);
        t->done = std::move(done);
        ++_outstanding;
        {
            std::lock_guard lock(_mutex);
            _incoming.push_back(std::move(t));
        }
        // Cuts the worker's poll short. A wakeup sent while it is not polling makes its next poll
        // return at once, so the request does not wait out the 1000 ms.
        curl_multi_wakeup(_multi);
    }

    void Poll() override {
        if (!_hasFinished.load(std::memory_order_acquire)) return;
        {
            std::lock_guard lock(_mutex);
            _delivering.swap(_finished);
            _hasFinished.store(false, std::memory_order_relaxed);
        }
        // The lock is released by now, so a callback may call Send, which takes the same mutex.
        // The count drops first, so a callback sees Outstanding without its own request.
        for (auto& t : _delivering) {
            --_outstanding;
            if (t->done) t->done(t->response);
        }
        _delivering.clear();
    }

    std::size_t Outstanding() const override { return _outstanding; }

private:
    struct Transfer {
        HttpRequest request;
        HttpCallback done;
        HttpResponse response;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        char errorText[CURL_ERROR_SIZE] = {};
        void Free() {
            // The easy handle goes first because it still refers to the header list.
            if (easy) curl_easy_cleanup(easy);
            if (headers) curl_slist_free_all(headers);
            easy = nullptr;
            headers = nullptr;
        }
    };

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const std::size_t n = size * count;
        // With 65,000 bytes stored, room is 536, so a chunk of 1,000 adds 536 bytes and later
        // chunks add none.
        const std::size_t room = kMaxResponseBytes - std::min(kMaxResponseBytes, t->response.body.size());
        t->response.body.append(data, std::min(n, room));
        // The whole chunk is reported as taken even when cut; a smaller number would make libcurl
        // abort the transfer.
        return n;
    }

    // Sets the transfer up; false (with the reason in the response) when libcurl refuses it.
    bool Start(Transfer& t) {
        const HttpRequest& r = t.request;
        if (!IsHttpUrl(r.url)) {
            t.response.error = "not an http(s) URL";
            return false;
        }
        t.easy = curl_easy_init();
        if (!t.easy) {
            t.response.error = "out of memory";
            return false;
        }
        CURL* e = t.easy;
        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        const long timeout = Milliseconds(r.timeoutSeconds, 0.001, 3600);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeout);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeout, Milliseconds(r.connectTimeoutSeconds, 0.001, 3600)));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &CurlHttpClient::OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
        curl_easy_setopt(e, CURLOPT_USERAGENT, "nextbot-arena");
        if (r.method == "POST") {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
            // libcurl keeps this pointer without copying the bytes, so the body must outlive the
            // transfer; the Transfer owns both. The size is set explicitly, so the body may hold
            // zero bytes.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
        } else {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }
        // No "Expect: 100-continue" round trip for bodies over 1 KiB.
        t.headers = curl_slist_append(t.headers, "Expect:");
        for (const HttpHeader& h : r.headers) t.headers = curl_slist_append(t.headers, (h.name + ": " + h.value).c_str());
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        // On failure the easy handle stays in t for Finish to free, and the error stays empty for
        // Run to fill in.
        return curl_multi_add_handle(_multi, e) == CURLM_OK;
    }

    void Finish(std::unique_ptr<Transfer> t) {
        t->Free();
        std::lock_guard lock(_mutex);
        _finished.push_back(std::move(t));
        _hasFinished.store(true, std::memory_order_release);
    }

    void Run() {
        std::vector<std::unique_ptr<Transfer>> taken;
        for (;;) {
            {
                std::lock_guard lock(_mutex);
                if (_stopping) return;
                taken.swap(_incoming);
            }
            for (auto& t : taken) {
                if (Start(*t)) {
                    _active.push_back(std::move(t));
                } else {
                    if (t->response.error.empty()) t->response.error = "request refused by libcurl";
                    Finish(std::move(t));
                }
            }
            taken.clear();
            int running = 0;
            curl_multi_perform(_multi, &running);
            int queued = 0;
            while (CURLMsg* msg = curl_multi_info_read(_multi, &queued)) {
                if (msg->msg != CURLMSG_DONE) continue;
                // The handle and result are copied out now because msg is no longer valid once the
                // handle is removed.
                CURL* easy = msg->easy_handle;
                const CURLcode code = msg->data.result;
                auto it = std::find_if(_active.begin(), _active.end(), [easy](const auto& a) { return a->easy == easy; });
                curl_multi_remove_handle(_multi, easy);
                if (it == _active.end()) continue;
                std::unique_ptr<Transfer> t = std::move(*it);
                _active.erase(it);
                if (code == CURLE_OK) {
                    long status = 0;
                    // The status must be read before Finish, which frees the easy handle.
                    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
                    t->response.status = static_cast<int>(status);
                } else {
                    // libcurl's short text for the code: it never holds the URL.
                    t->response.error = curl_easy_strerror(code);
                    // Drops a partly received body, so a failed transfer delivers status 0 and an
                    // error with no body.
                    t->response.body.clear();
                }
                Finish(std::move(t));
            }
            curl_multi_poll(_multi, nullptr, 0, 1000, nullptr);
        }
    }

    CURLM* _multi = nullptr;
    std::thread _worker;
    std::mutex _mutex;
    bool _stopping = false;                              // guarded by _mutex
    std::vector<std::unique_ptr<Transfer>> _incoming;    // guarded by _mutex
    std::vector<std::unique_ptr<Transfer>> _finished;    // guarded by _mutex
    std::atomic<bool> _hasFinished{false};
    std::vector<std::unique_ptr<Transfer>> _active;      // worker thread only
    std::vector<std::unique_ptr<Transfer>> _delivering;  // main thread only
    std::size_t _outstanding = 0;                        // main thread only
};

} // namespace

std::unique_ptr<HttpClient> MakeHttpClient() { return std::make_unique<CurlHttpClient>(); }

} // namespace arena
