// The browser's HTTP client: Emscripten's fetch (an XMLHttpRequest per
// request). Answers arrive from the page's event loop between frames and wait
// in a list until the main loop polls.
//
// An in-flight request cannot be cancelled safely (Emscripten 3.1.6 writes the
// answer into the request's memory even after emscripten_fetch_close), so a
// client destroyed with requests outstanding leaves them to finish on their
// own: each request owns itself and frees itself when it ends.
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/net/HttpClient.h"

namespace arena {

namespace {

class FetchHttpClient;

struct Transfer {
    FetchHttpClient* owner = nullptr; // null once the client is gone
    HttpRequest request;
    HttpCallback done;
    HttpResponse response;
    std::vector<const char*> headers; // name, value, ..., null
};

unsigned long Milliseconds(double seconds) {
    if (!std::isfinite(seconds)) seconds = 3600;
    return static_cast<unsigned long>(std::clamp(seconds, 0.001, 3600.0) * 1000.0);
}

bool PageCanFetch() {
    return EM_ASM_INT({ return typeof XMLHttpRequest !== 'undefined' ? 1 : 0; }) != 0;
}

class FetchHttpClient final : public HttpClient {
public:
    ~FetchHttpClient() override {
        for (Transfer* t : _active) t->owner = nullptr;
        for (Transfer* t : _finished) delete t;
    }

    void Send(HttpRequest request, HttpCallback done) override {
        auto* t = new Transfer{this, std::move(request), std::move(done), {}, {}};
        _active.push_back(t);
        ++_outstanding;
        if (!_canFetch) {
            t->response.error = "no HTTP in this environment (no XMLHttpRequest)";
            Finish(t);
            return;
        }
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        const std::string& method = t->request.method;
        std::strncpy(attr.requestMethod, method.c_str(), sizeof(attr.requestMethod) - 1);
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
        attr.timeoutMSecs = Milliseconds(t->request.timeoutSeconds);
        for (const HttpHeader& h : t->request.headers) {
            t->headers.push_back(h.name.c_str());
            t->headers.push_back(h.value.c_str());
        }
        t->headers.push_back(nullptr);
        attr.requestHeaders = t->headers.data();
        if (!t->request.body.empty()) {
            attr.requestData = t->request.body.data();
            attr.requestDataSize = t->request.body.size();
        }
        attr.userData = t;
        attr.onsuccess = &Ended;
        attr.onerror = &Ended;
        emscripten_fetch(&attr, t->request.url.c_str());
    }

    void Poll() override {
        if (_finished.empty()) return;
        std::vector<Transfer*> ready;
        ready.swap(_finished);
        for (Transfer* t : ready) {
            --_outstanding;
            if (t->done) t->done(t->response);
            delete t;
        }
    }

    std::size_t Outstanding() const override { return _outstanding; }

private:
    // Runs from the page's event loop, never inside Send.
    static void Ended(emscripten_fetch_t* fetch) {
        auto* t = static_cast<Transfer*>(fetch->userData);
        if (t->owner) {
            t->response.status = fetch->status;
            if (fetch->status == 0) {
                t->response.error = fetch->statusText[0] ? fetch->statusText : "no answer (refused, unreachable or timed out)";
            } else if (fetch->data && fetch->numBytes > 0) {
                const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(fetch->numBytes), kMaxResponseBytes);
                t->response.body.assign(fetch->data, n);
            }
        }
        emscripten_fetch_close(fetch);
        if (t->owner) t->owner->Finish(t);
        else delete t;
    }

    void Finish(Transfer* t) {
        _active.erase(std::remove(_active.begin(), _active.end(), t), _active.end());
        _finished.push_back(t);
    }

    std::vector<Transfer*> _active;
    std::vector<Transfer*> _finished;
    std::size_t _outstanding = 0;
    bool _canFetch = PageCanFetch();

};

} // namespace

std::unique_ptr<HttpClient> MakeHttpClient() { return std::make_unique<FetchHttpClient>(); }

} // namespace arena
