// The replay format from whatever bytes: a text either reads as a replay,
// which written out reads back to the very same text, or is refused with one
// line that names the file. The same bytes fed through a pipe, as another
// program hands a replay over, read the same.
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>

#include "fuzz_sandbox.hpp"
#include "platform/input/replay.hpp"

namespace {

// What Replay::load makes of `text` written into a pipe by another thread.
engine::ParsedReplay loadedThroughAPipe(std::string_view text) {
    int ends[2];
    velmora::fuzz::FuzzSandbox::require(::pipe(ends) == 0, "no pipe");
    std::thread writer([&] {
        std::string_view left = text;
        while (!left.empty()) {
            const ssize_t n = ::write(ends[1], left.data(), left.size());
            if (n <= 0) {
                break;
            }
            left.remove_prefix(static_cast<std::size_t>(n));
        }
        ::close(ends[1]);
    });
    engine::ParsedReplay loaded = engine::Replay::load("/proc/self/fd/" + std::to_string(ends[0]));
    writer.join();
    ::close(ends[0]);
    return loaded;
}

void expectTheSameThroughAPipe(std::string_view text, const engine::ParsedReplay& parsed) {
    using velmora::fuzz::FuzzSandbox;
    static const bool ignoresBrokenPipes = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
    FuzzSandbox::require(ignoresBrokenPipes, "cannot ignore broken pipes");
    const engine::ParsedReplay piped = loadedThroughAPipe(text);
    FuzzSandbox::require(piped.replay.has_value() == parsed.replay.has_value(),
                         "a pipe reads otherwise than the text: " + piped.error);
    if (piped.replay) {
        FuzzSandbox::require(piped.replay->toText() == parsed.replay->toText(),
                             "a pipe reads another replay");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using velmora::fuzz::FuzzSandbox;
    constexpr std::string_view kFile = "fuzz.replay";
    const std::string_view text = velmora::fuzz::bytesOf(data, size);

    engine::ParsedReplay parsed = engine::Replay::parse(text, kFile);
    expectTheSameThroughAPipe(text, parsed);
    if (!parsed.replay) {
        const std::string& error = parsed.error;
        FuzzSandbox::require(!error.empty(), "a refusal without a line");
        FuzzSandbox::require(
            error.find('\n') == std::string::npos && error.find('\r') == std::string::npos,
            "a refusal of more than one line: " + error);
        FuzzSandbox::require(error.starts_with(std::string(kFile) + ":"),
                             "a refusal that does not name the file: " + error);
        return 0;
    }
    const std::string written = parsed.replay->toText();
    engine::ParsedReplay again = engine::Replay::parse(written, kFile);
    FuzzSandbox::require(again.replay.has_value(), "a written replay is refused: " + again.error);
    FuzzSandbox::require(again.replay->toText() == written,
                         "a written replay reads back differently");
    FuzzSandbox::require(again.replay->frameCount() == parsed.replay->frameCount(),
                         "a written replay has another number of frames");
    return 0;
}
