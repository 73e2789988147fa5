// The ad layer the rest of the game talks to.
//
// AdCalls, the facade: picks the network that shows an interstitial or a rewarded video,
// falls back from one network to the other, gates everything on the device's memory, and
// announces a granted reward through OnRewardCompleted. Show paths never stop the game: an
// ad object or adapter that is missing is caught and logged.
//
// adsManager, the pacing: a room's request shows a friendly "get ready" overlay for 3 s. The
// overlay's companion object carries callingAdsFun, which asks the primary network for a fresh
// interstitial when it appears and shows whichever network has one ready when it goes.
//
// BigBannerCalling, on a panel: the large banner while the panel is open, the small banners
// hidden meanwhile. testReward: a button asks for a rewarded video; a text shows the reward.
//
// AdCalls and adsManager follow the singleton rule (singleton.h) and live for the whole run.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace eng {
class Image;
class Text;
class TypeRegistry;
}  // namespace eng

namespace game {

// A static event of handlers taking the reward tag; each handler is added with its owner, which
// removes it again.
class RewardEvent {
public:
    void add(const void* owner, std::function<void(const std::string&)> handler);
    void remove(const void* owner);
    bool empty() const { return handlers_.empty(); }
    std::size_t size() const { return handlers_.size(); }
    void raise(const std::string& tag) const;

private:
    std::vector<std::pair<const void*, std::function<void(const std::string&)>>> handlers_;
};

class AdCalls : public eng::Component {
public:
    static AdCalls* instance;
    static RewardEvent OnRewardCompleted;

    std::string reward;
    bool sdkvalid = false;

    void start() override;
    void onDestroy() override;

    static bool IsValidSDK();
    void RequestAdmobInterstitial();
    void Admob_Nimbo();
    void Nimbo_Admob();
    void RewardVideo(std::string _reward);
    void RewardUser();
    void RemoveBanner();
    void ShowBanner_AfterRemove();

private:
    void showInterstitial(bool primaryFirst, const char* catchLine);
    void log(const std::string& line);
};

class adsManager : public eng::Component {
public:
    static adsManager* instance;

    eng::GameObject* canvasObject = nullptr;
    eng::GameObject* adsObject = nullptr;

    static constexpr double kOverlaySeconds = 3;

    void start() override;
    void onDestroy() override;

    void showInterstitial_Pause(bool pausePanel);
    // The same from a button in the scene data (0: game time, otherwise real time).
    void showInterstitialFromScene(int pausePanel) { showInterstitial_Pause(pausePanel != 0); }

private:
    eng::Routine callingSimpleAd();
    eng::Routine callingPauseAd();
    void hideOverlay();
};

// The overlay's clock: its disc fills from empty to full over `Seconds` of real time from the
// moment the overlay shows, so a child sees the wait end without reading or counting.
class WaitClock : public eng::Component {
public:
    eng::Image* Fill = nullptr;
    float Seconds = static_cast<float>(adsManager::kOverlaySeconds);

    void onEnable() override;
    void update() override;
};

class callingAdsFun : public eng::Component {
public:
    void onEnable() override;
    void onDisable() override;
};

class BigBannerCalling : public eng::Component {
public:
    void onEnable() override;
    void onDisable() override;
};

class testReward : public eng::Component {
public:
    eng::Text* cashs = nullptr;

    void onEnable() override;
    void onDisable() override;
    void Reward();
    void GiveReward(const std::string& rewardvalue);
};

// What every room's Show_InterstiitalAds does: the pacing overlay, then an interstitial if a
// network has one. Nothing without the facade (a room started on its own) or the pacing.
void requestRoomInterstitial();

void registerAdCallsTypes(eng::TypeRegistry& types);

}  // namespace game
