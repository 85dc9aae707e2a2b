// One button of the level-selection grid: its level number, a lock while the
// level is not unlocked, and up to three stars. A click opens its level.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/label.hpp"

namespace velmora {

class ButtonLevel : public engine::Component {
  public:
    engine::Ref<engine::GameObject> Lock;
    engine::Ref<engine::GameObject> Star1;
    engine::Ref<engine::GameObject> Star2;
    engine::Ref<engine::GameObject> Star3;
    engine::Ref<engine::Label> Label;

    void SetLock(bool locked);
    // Reads the lock: call it after SetLock. A locked button shows no stars.
    void SetStars(int count);
    void SetLevel(int levelNumber);
    // Loads the level's scene unless the level is locked.
    void OnClick();

    void onMessage(std::string_view name, const engine::MessageValue& value) override;

    int level() const { return levelNumber_; }
    bool isLock() const { return isLock_; }

  private:
    int levelNumber_ = 0;
    bool isLock_ = false;
};

}  // namespace velmora
