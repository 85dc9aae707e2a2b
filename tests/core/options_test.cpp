// The player's options file: what survives a round trip, and what a missing
// or damaged file gives.
#include "core/options.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/log.hpp"
#include "platform/storage/storage.hpp"
#include "support/platform/scratch_folder.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using engine::Storage;

// Checks how the options travel between memory and options.json, each test in a scratch folder
// that becomes the data directory before its body runs. A test puts raw text at Options::path() or
// saves an Options there, loads it again, and judges the outcome against a default Options{} and
// the log lines the fixture collects. Text that is unusable as a whole gives the defaults
// throughout, while a single bad value loses only itself. The two parameterised suites reuse the
// fixture and run one body over a table of texts.
class OptionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Storage::setDataDirectory(dir_.string());
        engine::Log::setSink(
            [this](engine::LogLevel, std::string_view line) { log_.emplace_back(line); });
    }

    // Goes through Options::path(), so the text lands in the scratch folder only because SetUp has
    // already set the data directory.
    void writeFile(const std::string& text) { Storage::writeAllText(Options::path(), text); }

    engine::test::ScratchFolder scratch_{"velmora-options"};
    // Initialised from scratch_, so it must stay declared after it: members are built in
    // declaration order.
    fs::path dir_ = scratch_.path();
    std::vector<std::string> log_;
};

TEST_F(OptionsTest, RoundTripKeepsEveryOptionInItsOwnFile) {
    Options chosen;
    chosen.soundEffectsOn = false;
    // 0.25 and 0.5 are exact in binary, so the comparison after loading does not hinge on
    // rounding.
    chosen.soundEffectsVolume = 0.25f;
    chosen.musicOn = true;
    chosen.musicVolume = 0.5f;
    chosen.fullscreen = true;
    ASSERT_TRUE(chosen.save());

    EXPECT_EQ(Options::load(), chosen);
    EXPECT_EQ(fs::path(Options::path()), dir_ / "options.json");
    // The only file in the data directory: no save file is written or touched.
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        files.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(files, (std::vector<std::string>{"options.json"}));
}

TEST_F(OptionsTest, MissingFileGivesTheDefaultsAndALogLine) {
    EXPECT_EQ(Options::load(), Options{});
    EXPECT_FALSE(log_.empty());
    EXPECT_FALSE(Storage::exists(Options::path())) << "loading writes nothing";
}

class DamagedOptionsFile : public OptionsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedOptionsFile, GivesTheDefaultsAndALogLine) {
    writeFile(GetParam());
    EXPECT_EQ(Options::load(), Options{});
    EXPECT_FALSE(log_.empty());
}

// Some texts are broken JSON, such as the object without its closing brace; others, such as 42 or
// null, are valid JSON but not an object. The last starts with a complete object, yet the text
// after it spoils the whole file.
INSTANTIATE_TEST_SUITE_P(Texts, DamagedOptionsFile,
                         ::testing::Values("", "not json", "{\"music\": false", "[true, 1]", "42",
                                           "\"music\"", "null", "{\"music\": false} trailing"));

TEST_F(OptionsTest, ValueOfTheWrongKindFallsBackToItsDefaultAlone) {
    // Three values are of the wrong kind: a word for a switch, a word for a volume, and the number
    // 1, which does not count as true. The 0.3 and the false between them must still be taken.
    writeFile(R"({"soundEffects": "no", "soundEffectsVolume": 0.3, "music": false,
                 "musicVolume": "loud", "fullscreen": 1})");
    const Options loaded = Options::load();
    const Options defaults;
    EXPECT_EQ(loaded.soundEffectsOn, defaults.soundEffectsOn);
    EXPECT_FLOAT_EQ(loaded.soundEffectsVolume, 0.3f);
    EXPECT_FALSE(loaded.musicOn);
    EXPECT_FLOAT_EQ(loaded.musicVolume, defaults.musicVolume);
    EXPECT_EQ(loaded.fullscreen, defaults.fullscreen);
    // One line names the file and each value that kept its default.
    ASSERT_EQ(log_.size(), 1u);
    for (const char* named : {"options.json", "'soundEffects'", "'musicVolume'", "'fullscreen'"}) {
        EXPECT_NE(log_[0].find(named), std::string::npos) << named << " in " << log_[0];
    }
}

struct KeptAsideCase {
    const char* name;
    // A std::string rather than a C string, since one case holds a NUL byte and others are built
    // at run time.
    std::string text;
    bool keptAside;
};

class OptionsKeptAside : public OptionsTest, public ::testing::WithParamInterface<KeptAsideCase> {};

// What the player had set survives the next save, beside the new file.
TEST_P(OptionsKeptAside, BeforeTheNextSaveWhenTheyCouldNotBeUsedWhole) {
    const KeptAsideCase& c = GetParam();
    writeFile(c.text);
    Options loaded = Options::load();
    loaded.musicOn = false;
    ASSERT_TRUE(loaded.save());

    const std::string aside = Storage::damagedPathFor(Options::path());
    // An empty file is the exception among unusable texts: it holds nothing of the player's, so no
    // copy is expected.
    ASSERT_EQ(Storage::exists(aside), c.keptAside);
    if (c.keptAside) {
        EXPECT_EQ(Storage::readAllText(aside), c.text);
    }
    EXPECT_EQ(Options::load().musicOn, false);
}

// TooLarge passes the limit because its padding alone is kMaxBytes long. NulAndMore gives its
// length, 15 + 1 + 17 = 33 bytes, since a string built from the bare literal would end at the NUL.
// NestedTooDeep has 65 arrays inside the object, 66 levels in all.
INSTANTIATE_TEST_SUITE_P(
    Texts, OptionsKeptAside,
    ::testing::Values(
        KeptAsideCase{"Whole", Options{}.toText(), false}, KeptAsideCase{"Empty", "", false},
        KeptAsideCase{"NotJson", "{\"music\": false", true},
        KeptAsideCase{"WrongKind", R"({"fullscreen": "yes"})", true},
        KeptAsideCase{
            "TooLarge",
            "{\"music\": false, \"pad\": \"" + std::string(Options::kMaxBytes, ' ') + "\"}", true},
        // The parser stops at a NUL and would take the rest for none of the file's.
        KeptAsideCase{"NulAndMore", std::string("{\"music\": true}\0{\"fullscreen\": 1}", 33),
                      true},
        KeptAsideCase{"NestedTooDeep",
                      "{\"music\": " + std::string(65, '[') + std::string(65, ']') + "}", true}),
    [](const ::testing::TestParamInfo<KeptAsideCase>& info) { return info.param.name; });

// A number out of range moves to the nearer bound, 3.5 to 1 and -1 to 0, unlike a value of the
// wrong kind, which goes back to its default.
TEST_F(OptionsTest, VolumesAreHeldWithinZeroAndOneAndMissingKeysKeepTheirDefaults) {
    writeFile(R"({"soundEffectsVolume": 3.5, "musicVolume": -1})");
    const Options loaded = Options::load();
    EXPECT_FLOAT_EQ(loaded.soundEffectsVolume, 1.0f);
    EXPECT_FLOAT_EQ(loaded.musicVolume, 0.0f);
    EXPECT_EQ(loaded.fullscreen, Options{}.fullscreen);
}

TEST_F(OptionsTest, SwitchedOffSoundPlaysAtZero) {
    Options o;
    o.soundEffectsVolume = 0.6f;
    o.musicVolume = 0.4f;
    // Nothing here switches the sound effects on, so this also relies on their being on by
    // default.
    EXPECT_FLOAT_EQ(o.effectiveSoundEffectsVolume(), 0.6f);
    o.soundEffectsOn = false;
    o.musicOn = false;
    EXPECT_EQ(o.effectiveSoundEffectsVolume(), 0.0f);
    EXPECT_EQ(o.effectiveMusicVolume(), 0.0f);
}

TEST_F(OptionsTest, FailedSaveIsLoggedAndLeavesTheOldFile) {
    Options first;
    first.fullscreen = true;
    ASSERT_TRUE(first.save());
    // A directory where the file should be makes the replacement fail.
    fs::remove(Options::path());
    // The saved file has to go first, because a directory cannot be created under a name that a
    // regular file holds.
    fs::create_directory(Options::path());
    // Drops earlier lines so that only the failed save can satisfy the log check below.
    log_.clear();
    EXPECT_FALSE(Options{}.save());
    EXPECT_FALSE(log_.empty());
    EXPECT_TRUE(fs::is_directory(Options::path()));
}

}  // namespace
}  // namespace velmora
