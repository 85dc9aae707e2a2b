// The burst of a pickup, creature or bomb: the first burst shows an effect
// taken from the level's pool where the object stands, hands it back half a
// second of game time later, and shrinks the object to nothing (it stays
// active and in the level). An object bursts at most once.
#pragma once

#include <mutex>

#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/prefab.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"

namespace velmora {

class EffectScript : public engine::Component {
  public:
    static constexpr float kEffectSeconds = 0.5f;

    engine::PrefabRef EffectTemplate;

    // Without a free copy in the pool the object still shrinks; nothing else happens.
    void ActiveEffect();

    bool IsActive() const { return isActive; }
    engine::GameObject* CurrentEffect() const { return effectStars.get(); }

  private:
    engine::Routine DeactiveObject();

    engine::Ref<engine::GameObject> effectStars;
    bool isActive = false;
    std::mutex Lock;
};

}  // namespace velmora
