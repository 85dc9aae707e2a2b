/*
 * Gathers extras in a builder and hands out requests holding their own copy, so one builder can go
 * on and build again.
 */
#include "platform/ads/ad_request.hpp"

namespace engine {

AdRequest::Builder& AdRequest::Builder::AddExtra(std::string key, std::string value) {
    extras_[std::move(key)] = std::move(value);
    return *this;
}

AdRequest AdRequest::Builder::Build() const {
    return AdRequest(extras_);
}

std::string AdRequest::extra(std::string_view key) const {
    auto it = extras_.find(key);
    // An extra stored as an empty string reads like a missing one.
    return it != extras_.end() ? it->second : std::string();
}

}  // namespace engine
