// A run state for tests on saves of their own: the data directory pointed at
// a new temporary folder that is removed afterwards, TV mode off whatever the
// environment says, and the error and warning lines of the log collected for
// inspection.
// When it goes, the whole process-wide state is reset first, so that nothing
// saves into the folder after it is removed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene_manager.hpp"

namespace velmora::test {

class CoreSandbox {
  public:
    CoreSandbox();
    ~CoreSandbox();
    CoreSandbox(const CoreSandbox&) = delete;
    CoreSandbox& operator=(const CoreSandbox&) = delete;

    const std::filesystem::path& dataDir() const { return dataDir_; }
    // `fileName` as the game names it, with its leading slash: "/score.jv".
    std::string pathOf(std::string_view fileName) const;
    void writeFile(std::string_view fileName, std::string_view text) const;
    std::string readFile(std::string_view fileName) const;
    bool fileExists(std::string_view fileName) const;

    // The build list the game uses: "Consent" at 0, "Level1" to "Level20" at
    // 1 to 20, then "Menu", "Shop" and "GameCompleted"; the levels are built
    // by `level` (empty scenes without one).
    static void addBuildList(engine::SceneManager& scenes, engine::SceneBuilder level = nullptr);
    // Opens `buildIndex` of that list, adding the list first if there is none.
    void openScene(int buildIndex);

    // Every write from now on fails as on a full disk, until the sandbox goes.
    void failWrites() const;

    const std::vector<std::string>& errors() const { return errors_; }
    const std::vector<std::string>& warnings() const { return warnings_; }

  private:
    std::filesystem::path dataDir_;
    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;
};

// A gtest fixture holding a sandbox; Base may be ::testing::TestWithParam<T>.
template <class Base>
class CoreFixtureWith : public Base {
  protected:
    void SetUp() override { sandbox.emplace(); }
    void TearDown() override { sandbox.reset(); }

    std::optional<CoreSandbox> sandbox;
};

using CoreFixture = CoreFixtureWith<::testing::Test>;

}  // namespace velmora::test
