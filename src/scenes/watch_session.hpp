// Watching a level: while a level scene opens for a watched run, its stored
// proof run ("replays/levelNN.replay" in the assets) takes the place of the
// player's input as a demonstration (DemoInput), at the fixed frame time it
// was recorded at, so that it plays exactly as it won. The first other scene
// gives the player the input back.
#pragma once

#include <filesystem>

namespace velmora {

class WatchSession {
  public:
    // "replays/level07.replay" under the assets folder.
    static std::filesystem::path proofRunPath(int level);

    // Level `level` opens; a watched run starts its demonstration.
    static void levelOpening(int level);
    // Another scene opens: the player's own input again.
    static void otherSceneOpening();
    static bool watching();

    // Back to the player's input at once (a fresh engine, tests).
    static void reset();
};

}  // namespace velmora
