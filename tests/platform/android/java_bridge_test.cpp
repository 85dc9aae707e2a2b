// The Java bridge and its desktop stand-in: what the TV check reads, and the
// failures that go on to the caller.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/android/desktop_java_runtime.hpp"
#include "platform/android/java_class.hpp"
#include "platform/android/java_exception.hpp"
#include "platform/android/java_object.hpp"
#include "platform/android/java_runtime.hpp"

namespace engine {
namespace {

// The helper is public and static because the failure cases further down call it from lambdas
// outside the fixture.
class JavaBridgeTest : public ::testing::Test {
  public:
    // Follows the same chain as Java code would: the player class's current activity, then the
    // service name read from Context, then getSystemService with that name. A failure at any link
    // comes out as a JavaException.
    static JavaObject uiModeManager() {
        JavaObject activity =
            JavaClass(JavaRuntime::kPlayerClass).getStaticObject("currentActivity");
        std::string service =
            JavaClass("android.content.Context").getStaticString("UI_MODE_SERVICE");
        return activity.callObject("getSystemService", {service});
    }
};

TEST_F(JavaBridgeTest, TheUiModeManagerAnswersFromTheSetting) {
    JavaObject manager = uiModeManager();
    EXPECT_EQ(manager.className(), "android.app.UiModeManager");
    JavaClass configuration("android.content.res.Configuration");
    EXPECT_EQ(configuration.getStaticInt("UI_MODE_TYPE_TELEVISION"), 4);
    EXPECT_EQ(configuration.getStaticInt("UI_MODE_TYPE_NORMAL"), 1);

    // The manager was fetched before the setting changed and must still give the new answer, so
    // the mode is looked up at each call and not kept in the object.
    DesktopJavaRuntime::setTelevisionMode(true);
    EXPECT_EQ(manager.callInt("getCurrentModeType"), 4);
    DesktopJavaRuntime::setTelevisionMode(false);
    EXPECT_EQ(manager.callInt("getCurrentModeType"), 1);
}

TEST_F(JavaBridgeTest, AnUnknownServiceIsANullObject) {
    JavaObject activity = JavaClass(JavaRuntime::kPlayerClass).getStaticObject("currentActivity");
    // A service that does not exist is no error in itself: the lookup returns a null object, and
    // only calling a method on that object throws.
    JavaObject none = activity.callObject("getSystemService", {"vibrator"});
    EXPECT_TRUE(none.isNull());
    EXPECT_THROW(none.callInt("getCurrentModeType"), JavaException);
}

// One failing use of the bridge. The attempt is stored as a function so that it throws inside the
// test, not while the list of cases is being built.
struct BridgeFailure {
    const char* name;
    std::function<void()> attempt;
    const char* named;  // the message names what was not found
};

// Shown in test output instead of the bytes.
void PrintTo(const BridgeFailure& c, std::ostream* os) {
    *os << c.name;
}

class JavaBridgeFailureTest : public JavaBridgeTest,
                              public ::testing::WithParamInterface<BridgeFailure> {};

// Runs the attempt and searches the exception's message for the expected text. The rest of the
// wording may change freely, as long as the missing or mismatched thing is still named.
TEST_P(JavaBridgeFailureTest, ThrowsNamingWhatWentWrong) {
    const BridgeFailure& c = GetParam();
    try {
        c.attempt();
        // Reached only when the attempt returned normally.
        FAIL() << "no error";
    } catch (const JavaException& e) {
        EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
}

// The cases go from a class that fails in its constructor to members that are missing or of
// another type. For a type mismatch the message names the type that was found: UI_MODE_SERVICE
// read as an int reports java.lang.String. The last lambda turns each name into part of the test's
// name, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Failures, JavaBridgeFailureTest,
    ::testing::Values(
        BridgeFailure{"UnknownClass", [] { JavaClass("com.example.Missing"); },
                      "com.example.Missing"},
        BridgeFailure{"UnknownField",
                      [] { JavaClass("android.content.Context").getStaticString("NO_SERVICE"); },
                      "NO_SERVICE"},
        BridgeFailure{"FieldOfAnotherType",
                      [] { JavaClass("android.content.Context").getStaticInt("UI_MODE_SERVICE"); },
                      "java.lang.String"},
        BridgeFailure{"UnknownMethod",
                      [] { JavaBridgeTest::uiModeManager().callInt("getNightMode"); },
                      "getNightMode"},
        BridgeFailure{"WrongArguments",
                      [] {
                          // The number 7 is passed as an int, and no getSystemService takes one.
                          // The message spells out the signature that was looked for, built from
                          // the argument types.
                          JavaClass(JavaRuntime::kPlayerClass)
                              .getStaticObject("currentActivity")
                              .callObject("getSystemService", {7});
                      },
                      "getSystemService(int)"},
        BridgeFailure{"ResultOfAnotherType",
                      [] { JavaBridgeTest::uiModeManager().callString("getCurrentModeType"); },
                      "int"}),
    [](const ::testing::TestParamInfo<BridgeFailure>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
