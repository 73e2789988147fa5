/*
 * Routes ad requests to the two network adapters and rewards back to the game, through static
 * instances that the components set up in start() and release in onDestroy(). A room's request
 * makes adsManager switch on two objects and start a coroutine that switches them off again;
 * callingAdsFun turns those two moments into a load and a show through AdCalls. A reward runs the
 * other way: RewardVideo() stores the tag, the adapter later calls RewardUser(), and the event
 * passes the stored tag to its handlers.
 */
#include "game/ads/ad_calls.h"

#include <exception>

#include "engine/scene/world.h"
#include "engine/render/graphic.h"
#include "engine/core/registry.h"
#include "game/ads/admob_ads.h"
#include "game/ads/memory_gate.h"
#include "game/ads/nimbo_ads.h"
#include "game/ads/singleton.h"

namespace game {

AdCalls* AdCalls::instance = nullptr;
RewardEvent AdCalls::OnRewardCompleted;
adsManager* adsManager::instance = nullptr;

// ---- the reward event ----

void RewardEvent::add(const void* owner, std::function<void(const std::string&)> handler) {
    // Duplicates are not filtered: an owner that adds twice is called twice, and one remove()
    // drops both entries.
    handlers_.emplace_back(owner, std::move(handler));
}

void RewardEvent::remove(const void* owner) {
    std::erase_if(handlers_, [owner](auto& h) { return h.first == owner; });
}

void RewardEvent::raise(const std::string& tag) const {
    auto copy = handlers_;  // a handler may remove itself
    // Handlers added while this loop runs are not in the copy and first hear the next raise.
    for (auto& [_, handler] : copy) handler(tag);
}

// ---- the facade ----

void AdCalls::log(const std::string& line) { world().log().line(line); }

void AdCalls::start() {
    applySingletonRule(*this, instance);
    // Kept for the interstitials, which do nothing until start() has run; RewardVideo() asks the
    // gate afresh.
    sdkvalid = IsValidSDK();
}

void AdCalls::onDestroy() { releaseSingleton(*this, instance); }

bool AdCalls::IsValidSDK() { return memoryGatePassed(); }

void AdCalls::RequestAdmobInterstitial() {
    try {
        // requireAd throws when the instance is null, so a missing adapter ends up as a log line
        // and the caller carries on.
        requireAd(AdmobAds::instance, "AdmobAds.instance").RequestInterstitial();
    } catch (const std::exception& e) {
        log(std::string("RequestAdmobInterstitial Catch Exception ") + e.what());
    }
}

void AdCalls::showInterstitial(bool primaryFirst, const char* catchLine) {
    log("ADMOB-NIMBO");
    if (!sdkvalid) return;
    try {
        // Both checks go through requireAd, so the instance is known to be set by the time the
        // branches below use it directly. As they are lambdas, the second network is asked only
        // after the first has answered that it has nothing ready.
        auto primaryReady = [] { return requireAd(AdmobAds::instance, "AdmobAds.instance").CheckInterstitial(); };
        auto secondaryReady = [] { return requireAd(NimboAds::instance, "NimboAds.instance").nimbointerstitialLoaded; };
        if (primaryFirst) {
            if (primaryReady()) AdmobAds::instance->ShowInterstitial();
            else if (secondaryReady()) NimboAds::instance->ShowNimboAd();
        } else {
            if (secondaryReady()) NimboAds::instance->ShowNimboAd();
            else if (primaryReady()) AdmobAds::instance->ShowInterstitial();
        }
    } catch (const std::exception& e) {
        log(std::string(catchLine) + e.what());
    }
}

void AdCalls::Admob_Nimbo() { showInterstitial(true, "Exception Catch Admob_Nimbo     "); }
void AdCalls::Nimbo_Admob() { showInterstitial(false, "Exception Catch Nimbo_Admob     "); }

void AdCalls::RewardVideo(std::string _reward) {
    // Stored before anything else, because RewardUser() reads it both in the branch just below and
    // much later, when the network reports the reward.
    reward = std::move(_reward);
    // On a device that fails the gate no video can be shown, so the reward is granted at once.
    if (!IsValidSDK()) {
        RewardUser();
        return;
    }
    try {
        AdmobAds& primary = requireAd(AdmobAds::instance, "AdmobAds.instance");
        if (primary.CheckRewarded()) {
            primary.ShowRewarded();
            return;
        }
        // The primary network had nothing ready. The other one shows its video if it has one, and
        // in both cases the primary starts loading so that a later request can find it ready.
        if (requireAd(NimboAds::instance, "NimboAds.instance").nimborewardedloaded) NimboAds::instance->ShowRewardedNimbo();
        primary.CreateAndLoadRewardedAd();
    } catch (const std::exception& e) {
        log(std::string("RewardVideo Catch Exception       ") + e.what());
    }
}

void AdCalls::RewardUser() {
    if (!OnRewardCompleted.empty()) OnRewardCompleted.raise(reward);
}

void AdCalls::RemoveBanner() {
    // A plain null test instead of requireAd, as nothing here would catch the exception.
    if (AdmobAds::instance) AdmobAds::instance->HideBanner();
}

void AdCalls::ShowBanner_AfterRemove() {
    if (AdmobAds::instance) AdmobAds::instance->ViewBanner();
}

// ---- the pacing ----

void adsManager::start() { applySingletonRule(*this, instance); }

void adsManager::onDestroy() { releaseSingleton(*this, instance); }

void adsManager::showInterstitial_Pause(bool pausePanel) {
    // Switching adsObject on is what makes callingAdsFun ask for an interstitial, so the load has
    // the overlay's whole duration to finish.
    if (canvasObject) canvasObject->setActive(true);
    if (adsObject) adsObject->setActive(true);
    startCoroutine(pausePanel ? callingPauseAd() : callingSimpleAd());
}

// More than tidying up: switching adsObject off runs callingAdsFun::onDisable(), which shows the
// interstitial. The canvas object goes first.
void adsManager::hideOverlay() {
    if (canvasObject) canvasObject->setActive(false);
    if (adsObject) adsObject->setActive(false);
}

eng::Routine adsManager::callingSimpleAd() {
    co_await eng::WaitForSeconds(kOverlaySeconds);
    hideOverlay();
}

// Real time, so that the overlay also leaves while the game's time is stopped.
eng::Routine adsManager::callingPauseAd() {
    // The deadline is fixed once and compared each frame: started at 10.0, the overlay goes in the
    // first frame at or after 13.0.
    const double until = world().time().realtimeSinceStartup + kOverlaySeconds;
    while (world().time().realtimeSinceStartup < until) co_await eng::NextFrame();
    hideOverlay();
}

void requestRoomInterstitial() {
    // Both are needed: adsManager times the overlay, but the ad itself is asked for through
    // AdCalls.
    if (AdCalls::instance && adsManager::instance) adsManager::instance->showInterstitial_Pause(false);
}

// ---- the overlay's clock ----

void WaitClock::onEnable() {
    if (Fill) Fill->setFillAmount(0);
}

void WaitClock::update() {
    // Adds each frame's share of the wait: a 0.03 s frame out of 3 s adds 0.01, so 100 such frames
    // fill the disc. With Seconds at zero or below the disc stays empty and nothing is divided.
    if (Fill && Seconds > 0) Fill->setFillAmount(Fill->fillAmount() + world().time().unscaledDeltaTime / Seconds);
}

// ---- the hooks ----

void callingAdsFun::onEnable() {
    if (AdCalls::instance) AdCalls::instance->RequestAdmobInterstitial();
}

void callingAdsFun::onDisable() {
    if (AdCalls::instance) AdCalls::instance->Admob_Nimbo();
}

void BigBannerCalling::onEnable() {
    if (AdmobBigBanner::instance) AdmobBigBanner::instance->showBigBanner();
    if (AdCalls::instance) AdCalls::instance->RemoveBanner();
}

void BigBannerCalling::onDisable() {
    // Destroyed, not hidden, so the next opening of the panel creates and loads a new banner.
    if (AdmobBigBanner::instance) AdmobBigBanner::instance->destroyBigBanner();
    if (AdCalls::instance) AdCalls::instance->ShowBanner_AfterRemove();
}

// ---- the reward demonstration ----

void testReward::onEnable() {
    // The handler captures `this`, so onDisable() must remove it under the same owner before the
    // component goes away.
    AdCalls::OnRewardCompleted.add(this, [this](const std::string& tag) { GiveReward(tag); });
}

void testReward::onDisable() { AdCalls::OnRewardCompleted.remove(this); }

void testReward::Reward() {
    if (!AdCalls::instance) {
        world().log().line("testReward: no AdCalls in this run; nothing asked");
        return;
    }
    AdCalls::instance->RewardVideo("x2");
}

void testReward::GiveReward(const std::string& rewardvalue) {
    if (!cashs) return;
    // The tag given to RewardVideo() comes back here, so "x2" from Reward() ends as "cash x2".
    // Other tags leave the text as it was.
    if (rewardvalue == "x2") cashs->text = "cash x2";
    else if (rewardvalue == "x4") cashs->text = "cash x4";
}

void registerAdCallsTypes(eng::TypeRegistry& types) {
    types.add<AdCalls>("AdCalls")
        .field("reward", &AdCalls::reward)
        .method("RequestAdmobInterstitial", &AdCalls::RequestAdmobInterstitial)
        .method("Admob_Nimbo", &AdCalls::Admob_Nimbo)
        .method("Nimbo_Admob", &AdCalls::Nimbo_Admob)
        .method("RewardVideo", &AdCalls::RewardVideo)
        .method("RewardUser", &AdCalls::RewardUser)
        .method("RemoveBanner", &AdCalls::RemoveBanner)
        .method("ShowBanner_AfterRemove", &AdCalls::ShowBanner_AfterRemove);
    // Scene data knows the method as showInterstitial_Pause but reaches the wrapper that takes an
    // int, where 0 means false.
    types.add<adsManager>("adsManager")
        .field("canvasObject", &adsManager::canvasObject)
        .field("adsObject", &adsManager::adsObject)
        .method("showInterstitial_Pause", &adsManager::showInterstitialFromScene);
    types.add<WaitClock>("WaitClock")
        .referencesRequired()
        .field("Fill", &WaitClock::Fill)
        .field("Seconds", &WaitClock::Seconds);
    types.add<callingAdsFun>("callingAdsFun");
    types.add<BigBannerCalling>("BigBannerCalling");
    types.add<testReward>("testReward")
        .field("cashs", &testReward::cashs)
        .method("Reward", &testReward::Reward)
        .method("GiveReward", &testReward::GiveReward);
}

}  // namespace game
