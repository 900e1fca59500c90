// The isolated decoder of the desktop: a forked child process decodes the
// stream and hands the samples back through a pipe.
#include "platform/audio/VorbisReader.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <limits>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/core/Resources.h"

// Present only in sanitized builds.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace arena {

namespace {

// A pipe may take only part of a large block, so the loop moves on by what was written. A call
// broken by a signal is repeated; any other error, or 0, gives up.
bool WriteAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// What the child sends: a header, then the reason (failure) or the samples.
struct ChildHeader {
    // Sent as raw memory: after the fork both ends run the same program, so layout, padding and
    // byte order agree. The default 0 means failure.
    std::int32_t ok = 0;
    std::int32_t channels = 0;
    std::int32_t frequency = 0;
    std::uint64_t count = 0; // reason bytes or samples
};

} // namespace

// The child sees `bytes` through the fork, so the input is not sent. It leaves by _exit, which
// skips the exit handlers and buffered output inherited from the parent. The parent reads first
// and waits for the child after, since a child with more to send than the pipe holds would block
// and not exit.
WavData ParseOggVorbisIsolated(std::span<const std::byte> bytes, const std::string& source, std::size_t maxFrames,
                               double timeoutSeconds) {
    int fds[2];
    if (::pipe(fds) != 0) throw AssetError(source, "", "cannot start the decoder (pipe)");
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        throw AssetError(source, "", "cannot start the decoder (fork)");
    }
    if (child == 0) {
        ::close(fds[0]);
        // A fault in the decoder ends this child only: plain signal deaths,
        // and no report written by a sanitizer or fuzzer the game runs under.
        for (const int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) std::signal(sig, SIG_DFL);
        if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(nullptr);
        ChildHeader header;
        try {
            const WavData pcm = ParseOggVorbis(bytes, source, maxFrames);
            header = {1, pcm.Channels, pcm.Frequency, pcm.Samples.size()};
            const bool sent = WriteAll(fds[1], &header, sizeof header) &&
                              WriteAll(fds[1], pcm.Samples.data(), pcm.Samples.size() * sizeof(std::int16_t));
            ::_exit(sent ? 0 : 1);
        } catch (const AssetError& e) {
            const std::string what = e.what();
            const std::string prefix = PrintableText(source) + ": ";
            // The parent builds a new AssetError that names the source again, so the prefix is
            // cut: "a.ogg: bad page" is sent as "bad page".
            const std::string reason = what.compare(0, prefix.size(), prefix) == 0 ? what.substr(prefix.size()) : what;
            // ok stays 0, yet the child exits with status 0, because the parent reads a non-zero
            // status as a failure without a reason.
            header.count = reason.size();
            WriteAll(fds[1], &header, sizeof header);
            WriteAll(fds[1], reason.data(), reason.size());
            ::_exit(0);
        } catch (...) {
            ::_exit(1);
        }
    }
    ::close(fds[1]);
    std::vector<char> received;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    // With maxFrames 1000 this is the header plus 1001 x 2 x 2 = 4004 bytes, enough for stereo
    // with one frame to spare.
    const std::size_t limit = sizeof(ChildHeader) + (maxFrames + 1) * 2 * sizeof(std::int16_t);
    bool timedOut = false;
    char chunk[65536];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        // Waits of at most 1 s keep the cast to int in range; the deadline is checked again after
        // each.
        const int ready = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) continue;
        const ssize_t n = ::read(fds[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // 0 is the end of the stream. It can arrive only because the parent closed its own write
        // end after the fork.
        if (n <= 0) break;
        received.insert(received.end(), chunk, chunk + n);
        if (received.size() > limit) break; // more than it may send: treated as broken below
    }
    ::close(fds[0]);
    // Without the kill, waitpid would block for as long as the decoder runs.
    if (timedOut) ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Checked before the signal, as a child killed here also shows as ended by one.
    if (timedOut) throw AssetError(source, "", "the Vorbis decoder took longer than " + std::to_string(int(timeoutSeconds)) + " s");
    if (WIFSIGNALED(status))
        throw AssetError(source, "", "the Vorbis decoder crashed on it (signal " + std::to_string(WTERMSIG(status)) + ")");
    ChildHeader header;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || received.size() < sizeof header)
        throw AssetError(source, "", "the Vorbis decoder failed");
    std::memcpy(&header, received.data(), sizeof header);
    const std::size_t body = received.size() - sizeof header;
    if (!header.ok) {
        if (header.count != body) throw AssetError(source, "", "the Vorbis decoder failed");
        throw AssetError(source, "", std::string(received.data() + sizeof header, body));
    }
    // count is in samples and body in bytes: 1000 samples must come with 2000 bytes.
    if (header.channels < 1 || header.channels > 2 || header.frequency <= 0 || header.count * sizeof(std::int16_t) != body)
        throw AssetError(source, "", "the Vorbis decoder failed");
    WavData out;
    out.Channels = header.channels;
    out.Frequency = header.frequency;
    out.Samples.resize(header.count);
    std::memcpy(out.Samples.data(), received.data() + sizeof header, body);
    return out;
}

} // namespace arena
