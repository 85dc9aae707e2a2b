/*
 * Runs the game's reset before the app's two, keeping no state itself.
 */
#include "app/reset_program.hpp"

#include "app/app_quit.hpp"
#include "app/save_notice.hpp"
#include "scenes/reset_all.hpp"

namespace velmora {

void resetProgram() {
    resetAll();
    SaveNotice::reset();
    AppQuit::reset();
}

}  // namespace velmora
