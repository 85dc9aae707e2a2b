/*
 * Groups go first and the user last, because without root the other two calls would be refused.
 */
#include "support/platform/root_privileges.hpp"

#include <grp.h>
#include <unistd.h>

namespace engine::testing {

bool dropRootPrivileges() {
    if (::geteuid() != 0) {
        return true;
    }
    constexpr uid_t kNobody = 65534;
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

}  // namespace engine::testing
