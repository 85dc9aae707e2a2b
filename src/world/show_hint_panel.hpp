// A trigger zone that announces its hint each time the player enters it.
#pragma once

#include "core/hint_type.hpp"
#include "platform/engine/component.hpp"

namespace velmora {

class ShowHintPanel : public engine::Component {
  public:
    HintType MyHintType = HintType::slide;

    void onTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace velmora
