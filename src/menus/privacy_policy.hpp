// The privacy-policy page in the player's browser, from the main menu and the
// consent screen alike: a publisher's web address when the game's settings
// name one, else the page that ships with the game.
#pragma once

#include <string>

namespace velmora {

class PrivacyPolicy {
  public:
    // `page` is a web address (opened only when it is a plain https one) or
    // the path of a file of the game. True when the browser was asked.
    static bool open(const std::string& page);
};

}  // namespace velmora
