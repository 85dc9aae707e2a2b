// For the child of a death test: gives up root, so that file permissions hold
// as they do for a player.
#pragma once

namespace engine::testing {

// False when that is not possible.
bool dropRootPrivileges();

}  // namespace engine::testing
