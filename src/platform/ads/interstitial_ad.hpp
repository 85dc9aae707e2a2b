// A full-screen ad between screens, made for an ad unit, loaded with a
// request, shown once when it has loaded, and released. In the desktop build
// it is a house ad for the shop, drawn by AdOverlay.
#pragma once

#include <string>

#include "platform/ads/ad_request.hpp"

namespace engine {

class InterstitialAd {
  public:
    explicit InterstitialAd(std::string adUnitId);
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;
    // Releases the ad if Destroy() has not.
    ~InterstitialAd();

    const std::string& adUnitId() const { return adUnitId_; }

    // Starts loading; a later load replaces an earlier one. Ignored once destroyed.
    void LoadAd(const AdRequest& request);
    // True once loading has finished, until the ad has been shown or destroyed.
    bool IsLoaded() const;
    // Covers the screen with the ad if it has loaded; otherwise does nothing.
    void Show();
    // Releases the ad; it can no longer load or show. Safe to call twice.
    void Destroy();

  private:
    std::string adUnitId_;
    double readyAt_ = 0.0;  // real time
    bool loading_ = false;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
