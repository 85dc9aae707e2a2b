// smoothDamp, the critically damped spring the camera follows with, checked
// against values worked out apart from the code: one step of the spring's
// closed form by hand, and many small steps against the exact solution.
#include "platform/engine/math.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

struct DampCase {
    const char* name;
    float current;
    float target;
    float velocity;
    float smoothTime;
    float deltaTime;
    float output;       // worked out by hand from the spring's formula
    float newVelocity;  // likewise
};

void PrintTo(const DampCase& c, std::ostream* os) {
    *os << c.name;
}

class SmoothDampStep : public ::testing::TestWithParam<DampCase> {};

TEST_P(SmoothDampStep, MovesAndCarriesTheVelocityAsTheSpringDoes) {
    const DampCase c = GetParam();
    float velocity = c.velocity;
    EXPECT_NEAR(smoothDamp(c.current, c.target, velocity, c.smoothTime, c.deltaTime), c.output,
                1e-4f);
    EXPECT_NEAR(velocity, c.newVelocity, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SmoothDampStep,
    ::testing::Values(DampCase{.name = "FromRestTowardsTen",
                               .current = 0.0f,
                               .target = 10.0f,
                               .velocity = 0.0f,
                               .smoothTime = 1.0f,
                               .deltaTime = 0.1f,
                               .output = 0.172634f,
                               .newVelocity = 3.275789f},
                      DampCase{.name = "AgainstItsVelocity",
                               .current = 5.0f,
                               .target = -3.0f,
                               .velocity = 2.0f,
                               .smoothTime = 0.3f,
                               .deltaTime = 1.0f / 60.0f,
                               .output = 4.985096f,
                               .newVelocity = -3.712456f},
                      DampCase{.name = "MovingAwayFromTheTarget",
                               .current = -2.0f,
                               .target = 4.0f,
                               .velocity = -6.0f,
                               .smoothTime = 0.5f,
                               .deltaTime = 0.02f,
                               .output = -2.093101f,
                               .newVelocity = -3.323510f},
                      // So fast that the step would pass the target: it stops on it.
                      DampCase{.name = "NeverOvershoots",
                               .current = 0.0f,
                               .target = 1.0f,
                               .velocity = 50.0f,
                               .smoothTime = 0.2f,
                               .deltaTime = 0.1f,
                               .output = 1.0f,
                               .newVelocity = 0.0f},
                      DampCase{.name = "AtRestOnTheTarget",
                               .current = 7.0f,
                               .target = 7.0f,
                               .velocity = 0.0f,
                               .smoothTime = 1.0f,
                               .deltaTime = 0.1f,
                               .output = 7.0f,
                               .newVelocity = 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SmoothDamp, SmallStepsFollowTheExactCriticallyDampedSpring) {
    // x(t) = target + (c + (v0 + w c) t) e^(-w t), w = 2 / smoothTime, c = x0 - target.
    constexpr float kTarget = 10.0f;
    constexpr float kOmega = 2.0f;
    float x = 0.0f;
    float velocity = 0.0f;
    for (int frame = 1; frame <= 120; ++frame) {
        x = smoothDamp(x, kTarget, velocity, 2.0f / kOmega, 1.0f / 60.0f);
        const double t = frame / 60.0;
        const double exact = kTarget + (-kTarget - kOmega * kTarget * t) * std::exp(-kOmega * t);
        ASSERT_NEAR(x, exact, 0.01) << "frame " << frame;
    }
}

}  // namespace
}  // namespace engine
