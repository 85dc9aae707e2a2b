// One button of the level-selection grid: its level number, a lock while the
// level is not unlocked, and up to three stars. A click opens its level; on a
// locked level it shakes, buzzes and says on the notice line what opens it.
#pragma once

#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/render/color.hpp"
#include "platform/ui/label.hpp"

namespace velmora {

class LevelChoice;

class ButtonLevel : public engine::Component {
  public:
    engine::Ref<engine::GameObject> Lock;
    engine::Ref<engine::GameObject> Star1;
    engine::Ref<engine::GameObject> Star2;
    engine::Ref<engine::GameObject> Star3;
    engine::Ref<engine::Label> Label;
    // The panel's line for what a locked level needs (may be unset).
    engine::Ref<engine::Label> Notice;
    // Whether the grid plays, practises or watches the level (may be unset: it plays).
    engine::Ref<LevelChoice> Choice;
    // A locked button is dimmed: its face and its number take these colours.
    engine::Color LockedFace = engine::Color::hex(0x625a7a);
    engine::Color LockedNumber = engine::Color::hex(0xb3aacb);

    void awake() override;

    void SetLock(bool locked);
    // Reads the lock: call it after SetLock. A locked button shows no stars.
    void SetStars(int count);
    void SetLevel(int levelNumber);
    // Loads the level's scene unless the level is locked, for the kind of
    // run the grid's choice asks for.
    void OnClick();

    void onMessage(std::string_view name, const engine::MessageValue& value) override;

    int level() const { return levelNumber_; }
    bool isLock() const { return isLock_; }

    // What the notice says of a locked level.
    static std::string lockedNotice(int levelNumber);

  private:
    void showDimmed(bool dimmed);

    int levelNumber_ = 0;
    bool isLock_ = false;
    engine::Color openFace_ = engine::Color::white();
    engine::Color openNumber_ = engine::Color::white();
};

}  // namespace velmora
