#pragma once
// A tiny HTTP collector on 127.0.0.1 for the analytics tests: it records every
// request (method, path, headers, body) and answers each with a chosen status
// after a chosen delay. Only the loopback address is ever bound.
//
//   LoopbackCollector collector;          // listening on an ephemeral port
//   ... "http://127.0.0.1:" + std::to_string(collector.Port()) ...
//   collector.WaitFor([&] { return collector.Requests().size() >= 3; }, 5.0);
//
// Stop() closes the port (clients then see "connection refused"); Start(port)
// opens it again. One connection at a time, "Connection: close" answers.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace arena::test {

class LoopbackCollector {
public:
    struct Request {
        std::string method, path, headers, body;
    };

    explicit LoopbackCollector(int port = 0) { Start(port); }
    ~LoopbackCollector() { Stop(); }

    void Start(int port = 0) {
        Stop();
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<std::uint16_t>(port));
        if (::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(_listen, 16) != 0)
            throw std::runtime_error(std::string("collector cannot listen: ") + std::strerror(errno));
        socklen_t len = sizeof addr;
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        _running = true;
        _thread = std::thread([this] { Serve(); });
    }

    void Stop() {
        if (!_running) return;
        _running = false;
        _thread.join();
        ::close(_listen);
        _listen = -1;
    }

    int Port() const { return _port; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    // The status every answer carries, and how long each waits first.
    void Answer(int status, int delayMs = 0) {
        _status = status;
        _delayMs = delayMs;
    }

    std::vector<Request> Requests() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    std::size_t Count() const {
        std::lock_guard lock(_mutex);
        return _requests.size();
    }
    // Polls `done` (with `pump` between polls, say the game's frame) until it
    // holds or `seconds` of wall time pass; its last value.
    bool WaitFor(const std::function<bool()>& done, double seconds, const std::function<void()>& pump = {}) const {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return done();
            if (pump) pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // A port nothing listens on (for a collector that is down from the start).
    static int FreePort() {
        LoopbackCollector probe;
        const int port = probe.Port();
        return port;
    }

private:
    void Serve() {
        while (_running) {
            pollfd p{_listen, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int c = ::accept(_listen, nullptr, nullptr);
            if (c < 0) continue;
            Handle(c);
            ::close(c);
        }
    }

    static bool ReadMore(int c, std::string& buffer) {
        pollfd p{c, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0) return false;
        char chunk[4096];
        const ssize_t n = ::recv(c, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<std::size_t>(n));
        return true;
    }

    void Handle(int c) {
        std::string data;
        std::size_t headerEnd;
        while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos)
            if (!ReadMore(c, data)) return;
        Request r;
        const std::string head = data.substr(0, headerEnd);
        const std::size_t sp1 = head.find(' '), sp2 = head.find(' ', sp1 + 1), eol = head.find("\r\n");
        r.method = head.substr(0, sp1);
        r.path = head.substr(sp1 + 1, sp2 - sp1 - 1);
        r.headers = eol == std::string::npos ? std::string() : head.substr(eol + 2);
        std::size_t length = 0;
        std::string lower = head;
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (const std::size_t at = lower.find("content-length:"); at != std::string::npos)
            length = std::stoul(lower.substr(at + 15));
        r.body = data.substr(headerEnd + 4);
        while (r.body.size() < length)
            if (!ReadMore(c, r.body)) return;
        {
            std::lock_guard lock(_mutex);
            _requests.push_back(r);
        }
        if (const int delay = _delayMs; delay > 0) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(delay);
            while (_running && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        const std::string answer = "HTTP/1.1 " + std::to_string(_status.load()) + " Collector\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        ::send(c, answer.data(), answer.size(), MSG_NOSIGNAL);
    }

    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _running{false};
    std::atomic<int> _status{200};
    std::atomic<int> _delayMs{0};
    std::thread _thread;
    mutable std::mutex _mutex;
    std::vector<Request> _requests;
};

} // namespace arena::test
