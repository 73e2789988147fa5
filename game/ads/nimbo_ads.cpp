/*
 * Drives the secondary network's two placements, one interstitial and one rewarded. Start-up fixes
 * the placement ids, initialises the network and schedules the first loads; after that, control
 * comes back through the listener callbacks. Each callback compares the id it receives with the
 * two stored ones, then sets a flag, loads again or pays the reward.
 */
#include "game/ads/nimbo_ads.h"

#include "engine/scene/world.h"
#include "engine/core/registry.h"
#include "game/ads/ad_calls.h"
#include "game/ads/memory_gate.h"
#include "game/ads/singleton.h"

namespace game {

NimboAds* NimboAds::instance = nullptr;

namespace {
std::string flagText(bool value) { return value ? "True" : "False"; }
}  // namespace

void NimboAds::log(const std::string& line) { world().log().line(line); }

void NimboAds::start() {
    applySingletonRule(*this, instance);
    // Below the memory gate the method ends here: the ids stay unset, the network is not
    // initialised and no load is scheduled.
    if (!IsValidSDK()) return;
    _adUnitIdInterstitial = "Interstitial_Android";
    _adUnitIdRewarded = "Rewarded_Android";
    adsdk::SecondaryNetwork* network = adsdk::secondaryNetwork();
    if (!network) return;
    network->Initialize(NimboIdAndroid, TestAds, childDirected);
    invoke(
        [this] {
            load(_adUnitIdInterstitial);
            load(_adUnitIdRewarded);
        },
        kFirstLoadDelay);
}

void NimboAds::onDestroy() {
    // Loads and shows hand the network a raw `this` as listener, so it is told to forget it before
    // the object goes.
    if (adsdk::SecondaryNetwork* network = adsdk::secondaryNetwork()) network->forget(this);
    releaseSingleton(*this, instance);
}

bool NimboAds::IsValidSDK() { return memoryGatePassed(); }

void NimboAds::load(const std::string& placementId) {
    if (adsdk::SecondaryNetwork* network = adsdk::secondaryNetwork()) network->Load(placementId, this);
}

void NimboAds::ShowNimboAd() {
    // The loaded flag is not consulted here; a show that cannot run is dealt with in
    // `onShowFailure`.
    if (adsdk::SecondaryNetwork* network = adsdk::secondaryNetwork()) network->Show(_adUnitIdInterstitial, this);
}

void NimboAds::ShowRewardedNimbo() {
    if (adsdk::SecondaryNetwork* network = adsdk::secondaryNetwork()) network->Show(_adUnitIdRewarded, this);
}

// Both load outcomes end here, so a flag holds the result of the placement's latest load. An id
// matching neither placement changes nothing.
void NimboAds::markLoaded(const std::string& placementId, bool loaded) {
    if (placementId == _adUnitIdRewarded) {
        nimborewardedloaded = loaded;
        log((loaded ? "Rewarded Nimbo Loaded " : "Rewarded Nimbo failed to Load ") + flagText(nimborewardedloaded));
    } else if (placementId == _adUnitIdInterstitial) {
        nimbointerstitialLoaded = loaded;
        log("Inters Nimbo Loaded " + flagText(nimbointerstitialLoaded));
    }
}

void NimboAds::onAdLoaded(const std::string& placementId) { markLoaded(placementId, true); }

void NimboAds::onAdFailedToLoad(const std::string& placementId, adsdk::LoadError, const std::string&) {
    markLoaded(placementId, false);
}

void NimboAds::onShowFailure(const std::string& placementId, adsdk::ShowError, const std::string&) {
    // Only the failed placement is requested again, and its flag keeps its value until that load
    // answers.
    if (placementId == _adUnitIdRewarded) load(_adUnitIdRewarded);
    else if (placementId == _adUnitIdInterstitial) load(_adUnitIdInterstitial);
}

void NimboAds::onShowStart(const std::string&) {}
void NimboAds::onShowClick(const std::string&) {}

void NimboAds::onShowComplete(const std::string& placementId, adsdk::CompletionState state) {
    // A rewarded view that ends in another state, such as a skipped one, pays nothing and starts
    // no load.
    if (placementId != _adUnitIdRewarded || state != adsdk::CompletionState::Completed) return;
    // The reward is handed to the facade before the next load is requested; without a facade only
    // the load happens.
    if (AdCalls::instance) AdCalls::instance->RewardUser();
    load(_adUnitIdRewarded);
}

void registerNimboTypes(eng::TypeRegistry& types) {
    using N = NimboAds;
    types.add<N>("NimboAds")
        .field("NimboIdAndroid", &N::NimboIdAndroid)
        .field("NimboIdIOS", &N::NimboIdIOS)
        .field("nimbointerstitialLoaded", &N::nimbointerstitialLoaded)
        .field("nimborewardedloaded", &N::nimborewardedloaded)
        .field("TestAds", &N::TestAds)
        .field("childDirected", &N::childDirected)
        .method("ShowNimboAd", &N::ShowNimboAd)
        .method("ShowRewardedNimbo", &N::ShowRewardedNimbo)
        .dump([](const N& n, eng::Json& record) {
            record["nimbointerstitialLoaded"] = n.nimbointerstitialLoaded;
            record["nimborewardedloaded"] = n.nimborewardedloaded;
        });
}

}  // namespace game
