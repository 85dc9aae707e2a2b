// A clean run state for tests: a fresh engine, the process-wide objects
// dropped, and the data directory pointed at a new temporary folder that is
// removed afterwards. Error lines of the log are collected for inspection.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::test {

class CoreSandbox {
  public:
    CoreSandbox();
    ~CoreSandbox();
    CoreSandbox(const CoreSandbox&) = delete;
    CoreSandbox& operator=(const CoreSandbox&) = delete;

    // Drops GameManager, Score, LevelManager and UpgradeManager, so the next
    // Instance() reads the files again.
    static void resetCore();

    const std::filesystem::path& dataDir() const { return dataDir_; }
    // `fileName` as the game names it, with its leading slash: "/score.jv".
    std::string pathOf(std::string_view fileName) const;
    void writeFile(std::string_view fileName, std::string_view text) const;
    std::string readFile(std::string_view fileName) const;
    bool fileExists(std::string_view fileName) const;

    // The build list the game uses: "Consent" at 0, "Level1" to "Level20" at
    // 1 to 20, then "Menu", "Shop" and "GameCompleted"; opens `buildIndex`.
    void openScene(int buildIndex);

    const std::vector<std::string>& errors() const { return errors_; }

  private:
    std::filesystem::path dataDir_;
    std::vector<std::string> errors_;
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
