// options.json from whatever bytes: reading never fails and gives volumes
// within 0..1; what was read saves and reads back the same; a file that
// could not be used whole (one that breaks the JSON limits among them: a NUL
// byte, nesting past 64 levels) keeps its bytes beside it once it is saved
// over.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "core/options.hpp"
#include "fuzz_sandbox.hpp"
#include "platform/storage/json_limits.hpp"
#include "platform/storage/storage.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using velmora::Options;
    using velmora::fuzz::FuzzSandbox;
    FuzzSandbox::fresh();
    const std::string text(velmora::fuzz::bytesOf(data, size));
    FuzzSandbox::writeFile(Options::kFileName, text);

    const Options loaded = Options::load();
    for (float volume : {loaded.soundEffectsVolume, loaded.musicVolume}) {
        FuzzSandbox::require(volume >= 0.0f && volume <= 1.0f, "a volume outside 0..1");
    }
    FuzzSandbox::require(loaded.save(), "the options could not be saved");
    const std::string aside = engine::Storage::damagedPathFor(Options::path());
    const bool keptAside = engine::Storage::exists(aside);
    if (keptAside) {
        FuzzSandbox::require(engine::Storage::readAllText(aside) == text,
                             "options.json.damaged is not the file as it was");
    }
    if (!text.empty() && !engine::JsonLimits::problemWith(text).empty()) {
        FuzzSandbox::require(keptAside, "a file past the JSON limits was taken as whole");
        FuzzSandbox::require(!Options::fromText(text), "a file past the JSON limits was read");
    }
    FuzzSandbox::require(Options::load() == loaded, "the options read back differently");

    // The text form alone, without the file.
    if (std::optional<Options> parsed = Options::fromText(text)) {
        FuzzSandbox::require(Options::fromText(parsed->toText()) == parsed,
                             "the options' text does not read back the same");
    }
    return 0;
}
