/*
 * Keeps one name for the whole process and builds environment variable names from it in upper
 * case. The reference from name() shows later changes by setName() and reset().
 */
#include "platform/os/app_identity.hpp"

#include <cctype>

namespace engine {

namespace {
std::string& current() {
    static std::string name = AppIdentity::kDefaultName;
    return name;
}
}  // namespace

void AppIdentity::setName(std::string name) {
    current() = name.empty() ? std::string(kDefaultName) : std::move(name);
}

const std::string& AppIdentity::name() {
    return current();
}

std::string AppIdentity::environmentVariable(std::string_view suffix) {
    std::string variable;
    for (char c : current()) {
        // toupper is undefined for negative values, hence the unsigned char.
        variable += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    variable += '_';
    variable += suffix;
    return variable;
}

void AppIdentity::reset() {
    current() = kDefaultName;
}

}  // namespace engine
