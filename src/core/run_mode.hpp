// What kind of run a level scene plays: a normal run, by the game's rules
// with its progress saved; a practice run, by the same rules, that goes back
// to a checkpoint at a death and saves nothing; or the watching of a level's
// stored proof run, which saves nothing either. The kind asked for from the
// level grid holds for the next level scene and for its restarts; any other
// scene (the menu) ends it.
#pragma once

namespace velmora {

enum class RunKind { Normal, Practice, Watch };

class RunMode {
  public:
    static RunKind current();
    // A run that saves what it earns: candies, stars, unlocks, best runs,
    // tries.
    static bool savesProgress() { return current() == RunKind::Normal; }

    // The next level scene plays this kind of run.
    static void request(RunKind kind);
    // This level scene's run becomes a practice run from here on (the pause
    // panel's "Practice from here").
    static void switchToPractice();
    // A scene opens: a level keeps the kind of run that was asked for or
    // that it played before (a restart); any other scene ends it.
    static void sceneOpening(bool level);
    // The kind a level run had as it opened, put back when the run goes back
    // to a frame of it and plays it again.
    static void restore(RunKind kind);

    // After a practice or a watched run, the menu opens at the level grid.
    // True once, for the scene that takes it.
    static bool takeReturnToLevelGrid();

    static void ResetForTests();
};

}  // namespace velmora
