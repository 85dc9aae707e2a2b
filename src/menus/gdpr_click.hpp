// The consent screen's controller: may advertising be personalised? Either
// answer initialises the ad SDK and opens the menu half a second later. The
// answer lives in memory only, so the question comes at every start.
#pragma once

#include <string>

#include "platform/engine/component.hpp"

namespace velmora {

class GdprClick : public engine::Component {
  public:
    // The privacy-policy page: a web address or the path of the game's own page.
    std::string PrivacyPolicyPage;

    void YesButton();
    void NoButton();
    void PolicyButton();
    void OpenMenu();
    void InitAds();
};

}  // namespace velmora
