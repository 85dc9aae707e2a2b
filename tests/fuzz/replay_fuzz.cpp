// The replay format from whatever bytes: a text either reads as a replay,
// which written out reads back to the very same text, or is refused with one
// line that names the file.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_sandbox.hpp"
#include "platform/input/replay.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using velmora::fuzz::FuzzSandbox;
    constexpr std::string_view kFile = "fuzz.replay";
    const std::string_view text = velmora::fuzz::bytesOf(data, size);

    engine::ParsedReplay parsed = engine::Replay::parse(text, kFile);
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
