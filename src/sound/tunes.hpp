// The game's tunes, one a world and one for the menus, each written for the
// synthesiser in a mood of its own and long enough (over a minute, in
// sections) not to nag. Each returns the tune newly written.
#pragma once

#include "platform/audio/song.hpp"

namespace velmora::tunes {

// Calm and inviting, F major: the menus, the shop, the consent and closing screens.
engine::SongRef menu();
// A bright major skip in G, for the candy meadow's morning.
engine::SongRef meadow();
// A lilting 6/8 in F with marimba and waves, for the afternoon shore.
engine::SongRef shore();
// A warm groove of seventh chords in E flat, for the cliffs at sunset.
engine::SongRef cliffs();
// Sparse bells in D minor, echoing round the truffle caves.
engine::SongRef caves();
// A stately march in C minor, brass and drums, for the castle by night.
engine::SongRef castle();

}  // namespace velmora::tunes
