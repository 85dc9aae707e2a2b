// Who the program is to the machine it runs on: the name its per-user data
// folder, its log file, its log lines and its environment variables are
// called after. The game gives its own name at start-up; until then it is
// kDefaultName.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class AppIdentity {
  public:
    static constexpr const char* kDefaultName = "game";

    // A lower-case word that is also a folder name ("velmora").
    static void setName(std::string name);
    static const std::string& name();
    // The environment variable `<NAME>_<suffix>`: "VELMORA_DATA_DIR" for
    // "DATA_DIR" when the name is "velmora".
    static std::string environmentVariable(std::string_view suffix);
    // Back to kDefaultName (tests).
    static void reset();
};

}  // namespace engine
