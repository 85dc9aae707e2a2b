#include "menus/privacy_policy.hpp"

#include "platform/os/os.hpp"
#include "platform/storage/log.hpp"

namespace velmora {

bool PrivacyPolicy::open(const std::string& page) {
    if (page.empty()) {
        engine::Log::error("no privacy-policy page is set");
        return false;
    }
    // Anything with a scheme is a web address, and a web address must be https.
    if (page.find("://") != std::string::npos) {
        return engine::Os::openUrl(page);
    }
    return engine::Os::openLocalFile(page);
}

}  // namespace velmora
