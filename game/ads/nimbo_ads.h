// The secondary network's adapter: it initialises the network above the memory gate, shows the
// interstitial and rewarded placements when the facade asks, and keeps one flag per placement
// that tells the facade whether it is loaded. It is the listener of every load and show, and
// acts on the network's callbacks as they come.
//
// The placements are first loaded a moment after start, so that the facade's fallback has
// something to fall back to; after that they load again only when a show fails and, for the
// rewarded one, after a completed view.
#pragma once
#include <string>

#include "engine/core/object.h"
#include "game/ads/sdk/ad_sdk.h"

namespace eng { class TypeRegistry; }

namespace game {

class NimboAds : public eng::Component, public adsdk::LoadListener, public adsdk::ShowListener {
public:
    static NimboAds* instance;

    std::string NimboIdAndroid;
    std::string NimboIdIOS;
    std::string _adUnitIdInterstitial;
    std::string _adUnitIdRewarded;
    bool nimbointerstitialLoaded = false;
    bool nimborewardedloaded = false;
    bool TestAds = true;
    bool childDirected = false;  // every request says that the player is a child (this game: true)

    void start() override;
    void onDestroy() override;

    static bool IsValidSDK();
    void ShowNimboAd();
    void ShowRewardedNimbo();

    void onAdLoaded(const std::string& placementId) override;
    void onAdFailedToLoad(const std::string& placementId, adsdk::LoadError error, const std::string& message) override;
    void onShowFailure(const std::string& placementId, adsdk::ShowError error, const std::string& message) override;
    void onShowStart(const std::string& placementId) override;
    void onShowClick(const std::string& placementId) override;
    void onShowComplete(const std::string& placementId, adsdk::CompletionState state) override;

    static constexpr float kFirstLoadDelay = 1;

private:
    void load(const std::string& placementId);
    // Sets the flag of a placement we know (the rewarded one first) and logs it.
    void markLoaded(const std::string& placementId, bool loaded);
    void log(const std::string& line);
};

void registerNimboTypes(eng::TypeRegistry& types);

}  // namespace game
