/*
 * Each answer stores the choice in GameManager, starts the ad SDK and sets a timer that loads the
 * menu scene. Opening the policy page neither records an answer nor sets the timer, so the
 * question stays open.
 */
#include "menus/gdpr_click.hpp"

#include "core/game_manager.hpp"
#include "menus/privacy_policy.hpp"
#include "platform/ads/mobile_ads.hpp"
#include "platform/engine/scene_manager.hpp"

namespace velmora {

void GdprClick::YesButton() {
    GameManager::Instance().SetPersonalizeAds(true);
    InitAds();
    invoke("OpenMenu", 0.5f, [this] { OpenMenu(); });
}

void GdprClick::NoButton() {
    InitAds();
    GameManager::Instance().SetPersonalizeAds(false);
    invoke("OpenMenu", 0.5f, [this] { OpenMenu(); });
}

void GdprClick::PolicyButton() {
    PrivacyPolicy::open(PrivacyPolicyPage);
}

void GdprClick::OpenMenu() {
    engine::Scenes::load("Menu");
}

void GdprClick::InitAds() {
    // Nothing waits for the initialisation: the scene change has its own timer.
    engine::MobileAds::Initialize([](const engine::InitializationStatus&) {});
}

}  // namespace velmora
