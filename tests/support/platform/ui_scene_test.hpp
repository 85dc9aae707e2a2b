// What the interface and ad tests share: the recording painter, a component that notes the messages
// its object hears, and a fixture with a fresh engine, an empty scene and scripted input.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "platform/ads/house_ads.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/input/input.hpp"
#include "platform/render/art_registry.hpp"
#include "platform/render/painter.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_event_system.hpp"
#include "support/platform/recording_painter.hpp"

namespace engine::testing {

// Notes every message its object hears, as "OnHover:1", "OnHover:0", "OnClick".
class MessageLog : public Component {
  public:
    void onMessage(std::string_view name, const MessageValue& value) override {
        std::string entry(name);
        if (const bool* b = std::get_if<bool>(&value)) {
            entry += *b ? ":1" : ":0";
        }
        heard.push_back(entry);
    }
    std::vector<std::string> heard;
};

class UiSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine_ = &Engine::instance();
        engine_->setInputSource(&input);
        scene_ = &engine_->scenes().openNow("Ui", 1, [](Scene&) {});
    }
    void TearDown() override { engine_->setInputSource(nullptr); }

    Scene& scene() { return *scene_; }
    void frames(int n = 1) { engine_->runHeadlessFrames(n); }
    // The pointer at `position` (held or not) for the next frame, which then runs.
    void pointerFrame(Vec2 position, bool held) {
        input.setPointer(position, held);
        frames();
    }

    ScriptedInput input;
    Engine* engine_ = nullptr;
    Scene* scene_ = nullptr;
};

}  // namespace engine::testing
