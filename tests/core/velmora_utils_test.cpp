// The TV check through the Java bridge, in both modes of the desktop stand-in.
#include "core/velmora_utils.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>

#include "platform/android/desktop_java_runtime.hpp"
#include "platform/android/java_exception.hpp"
#include "platform/android/java_runtime.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora {
namespace {

using engine::DesktopJavaRuntime;
using test::CoreFixture;

// The television variable belongs to the whole process, so each test here clears it at the end, or
// it could decide the answer in a later test.
class VelmoraUtilsTest : public CoreFixture {
  protected:
    // Runs even when a check in the test has failed. The base class's own clean-up still has to be
    // called, since this override replaces it.
    void TearDown() override {
        ::unsetenv(DesktopJavaRuntime::televisionVariable().c_str());
        CoreFixture::TearDown();
    }
};

// The mode changes between two calls, so an answer remembered from the first would fail the second
// check.
TEST_F(VelmoraUtilsTest, AsksTheModeAnewAtEveryCall) {
    DesktopJavaRuntime::setTelevisionMode(true);
    EXPECT_TRUE(VelmoraUtils::IsAndroidTv());
    DesktopJavaRuntime::setTelevisionMode(false);
    EXPECT_FALSE(VelmoraUtils::IsAndroidTv());
}

TEST_F(VelmoraUtilsTest, TheEnvironmentDecidesWhenTheAppDidNot) {
    // An empty setting withdraws the app's own choice, which leaves the decision to the variable.
    // Both "0" and an unset variable mean no television.
    DesktopJavaRuntime::setTelevisionMode(std::nullopt);
    ::setenv(DesktopJavaRuntime::televisionVariable().c_str(), "1", 1);
    EXPECT_TRUE(VelmoraUtils::IsAndroidTv());
    ::setenv(DesktopJavaRuntime::televisionVariable().c_str(), "0", 1);
    EXPECT_FALSE(VelmoraUtils::IsAndroidTv());
    ::unsetenv(DesktopJavaRuntime::televisionVariable().c_str());
    EXPECT_FALSE(VelmoraUtils::IsAndroidTv());
}

// A runtime that knows the player class and nothing else.
class BrokenRuntime : public engine::JavaRuntime {
  public:
    // Claiming the player class exists leads the check on to the field lookup, which is where this
    // runtime throws.
    bool hasClass(std::string_view className) const override { return className == kPlayerClass; }
    engine::JavaValue getStatic(std::string_view, std::string_view field) const override {
        throw engine::JavaException("no static field " + std::string(field));
    }
};

TEST_F(VelmoraUtilsTest, BridgeFailuresGoToTheCaller) {
    engine::JavaRuntime::install(std::make_unique<BrokenRuntime>());
    // The exception must come through, not be turned into a plain "not a TV".
    EXPECT_THROW(VelmoraUtils::IsAndroidTv(), engine::JavaException);
}

}  // namespace
}  // namespace velmora
