#include "platform/audio/VorbisReader.h"

#include <algorithm>
#include <limits>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/core/Resources.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

// Present only in sanitized builds.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace arena {

namespace {
// Enough for the setup of ordinary streams (about 100-300 KB at the usual
// block sizes); a stream that needs more is refused as out of memory.
constexpr std::size_t kDecoderMemory = 2u << 20;
} // namespace

WavData ParseOggVorbis(std::span<const std::byte> bytes, const std::string& source, std::size_t maxFrames) {
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) throw AssetError(source, "", "file too large");
    // Every allocation of the decoder comes from this one block: a hostile
    // stream cannot make it ask for more, and an early failure inside the
    // decoder leaves nothing behind.
    std::vector<char> arena(kDecoderMemory);
    stb_vorbis_alloc alloc{arena.data(), static_cast<int>(arena.size())};
    int error = 0;
    stb_vorbis* vorbis =
        stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()), &error, &alloc);
    if (!vorbis) throw AssetError(source, "", "not an Ogg Vorbis stream (error " + std::to_string(error) + ")");
    struct Closer {
        stb_vorbis* v;
        ~Closer() { stb_vorbis_close(v); }
    } closer{vorbis};

    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    if (info.channels < 1 || info.channels > 2)
        throw AssetError(source, "", "unsupported channel count " + std::to_string(info.channels) + " (only mono or stereo)");
    if (info.sample_rate == 0 || info.sample_rate > static_cast<unsigned>(std::numeric_limits<int>::max()))
        throw AssetError(source, "", "bad sample rate " + std::to_string(info.sample_rate));

    WavData out;
    out.Channels = info.channels;
    out.Frequency = static_cast<int>(info.sample_rate);
    constexpr int kChunkFrames = 4096;
    const std::size_t cap = maxFrames + 1;
    std::size_t frames = 0;
    while (frames < cap) {
        const std::size_t want = std::min<std::size_t>(kChunkFrames, cap - frames);
        out.Samples.resize((frames + want) * static_cast<std::size_t>(out.Channels));
        const int got = stb_vorbis_get_samples_short_interleaved(vorbis, out.Channels, out.Samples.data() + frames * out.Channels,
                                                                 static_cast<int>(want) * out.Channels);
        if (got <= 0) break;
        frames += static_cast<std::size_t>(got);
    }
    out.Samples.resize(frames * static_cast<std::size_t>(out.Channels));
    if (frames == 0) throw AssetError(source, "", "no samples");
    return out;
}

namespace {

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
    std::int32_t ok = 0;
    std::int32_t channels = 0;
    std::int32_t frequency = 0;
    std::uint64_t count = 0; // reason bytes or samples
};

} // namespace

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
            const std::string reason = what.compare(0, prefix.size(), prefix) == 0 ? what.substr(prefix.size()) : what;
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
        const int ready = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) continue;
        const ssize_t n = ::read(fds[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        received.insert(received.end(), chunk, chunk + n);
        if (received.size() > limit) break; // more than it may send: treated as broken below
    }
    ::close(fds[0]);
    if (timedOut) ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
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
