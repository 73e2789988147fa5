// The ad platform as the game's adapters see it: two networks behind plain interfaces.
//
// Primary network: initialise with a completion callback; create interstitial, rewarded and
// banner objects for an ad unit id; load them with a default request; ask whether they are
// loaded; show them; hide, show and destroy banners; destroy interstitials; closed,
// failed-to-load and earned-reward events; and a main-thread executor whose queued actions run
// on the game's thread at the next frame, whatever thread queued them.
//
// Secondary network: initialise with a game id and a test-mode flag; load and show a
// placement id with a listener, which hears of loaded, failed to load, show failure, show
// start, show click and show complete.
//
// Exactly one implementation is installed at a time (install()); the game ships the local test
// network (test_network.h), which serves test ads the way the networks do in test mode. The
// adapters reach the networks only through primaryNetwork() and secondaryNetwork(), and do
// nothing when none is installed.
#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace adsdk {

// Banner anchors on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// Banner sizes in density-independent points. A width of 0 means the full screen width.
struct AdSize {
    int width = 320;
    int height = 50;
    static AdSize Banner() { return {320, 50}; }
    static AdSize SmartBanner() { return {0, 50}; }
    static AdSize LargeBanner() { return {320, 100}; }
    static AdSize MediumRectangle() { return {300, 250}; }
    bool operator==(const AdSize&) const = default;
};

// A load request; the default one asks for nothing in particular (what every request must say
// about the audience is the network's request configuration).
struct AdRequest {
    static AdRequest Default() { return {}; }
};

// The primary network's settings for every request: whether the app is directed at children,
// and the most mature content it may show. A children's app sets True and G.
enum class TagForChildDirectedTreatment { Unspecified, True, False };
enum class MaxAdContentRating { Unspecified, G, PG, T, MA };
struct RequestConfiguration {
    TagForChildDirectedTreatment tagForChildDirectedTreatment = TagForChildDirectedTreatment::Unspecified;
    MaxAdContentRating maxAdContentRating = MaxAdContentRating::Unspecified;
    bool operator==(const RequestConfiguration&) const = default;
};
const char* ratingName(MaxAdContentRating rating);

struct EventArgs {};
struct AdError : EventArgs {
    std::string message;
};
struct Reward : EventArgs {
    std::string type;
    double amount = 0;
};

// A list of handlers raised in the order they were added.
template <class... Args> class Event {
public:
    void operator+=(std::function<void(Args...)> handler) { handlers_.push_back(std::move(handler)); }
    void raise(Args... args) const {
        auto copy = handlers_;  // a handler may add another
        for (auto& h : copy) h(args...);
    }
    std::size_t size() const { return handlers_.size(); }
    void clear() { handlers_.clear(); }

private:
    std::vector<std::function<void(Args...)>> handlers_;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual const std::string& adUnitId() const = 0;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    // After Destroy the object loads and shows nothing more.
    virtual void Destroy() = 0;
    virtual bool IsDestroyed() const = 0;

    Event<const void*, const EventArgs&> OnAdLoaded;
    Event<const void*, const AdError&> OnAdFailedToLoad;
    Event<const void*, const EventArgs&> OnAdClosed;
};

class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    virtual const std::string& adUnitId() const = 0;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    Event<const void*, const EventArgs&> OnAdLoaded;
    Event<const void*, const AdError&> OnAdFailedToLoad;
    Event<const void*, const Reward&> OnUserEarnedReward;
    Event<const void*, const EventArgs&> OnAdClosed;
};

// A banner shows as soon as it has loaded, until it is hidden or destroyed.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual const std::string& adUnitId() const = 0;
    virtual AdSize size() const = 0;
    virtual AdPosition position() const = 0;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual bool IsShowing() const = 0;
};

// Actions queued from any thread, run on the game's thread at the next frame.
class MainThreadDispatcher {
public:
    void ExecuteInUpdate(std::function<void()> action);
    // Runs the actions queued before `frame` began (the game calls this once a frame).
    void RunQueued(long long frame);
    // The frame the game is in; queued actions are stamped with it.
    void setFrame(long long frame);
    std::size_t pending() const;

private:
    struct Queued {
        long long frame;
        std::function<void()> action;
    };
    mutable std::mutex mutex_;
    std::vector<Queued> queue_;
    long long frame_ = 0;
};

class PrimaryNetwork {
public:
    virtual ~PrimaryNetwork() = default;
    // Applies to every request made after it, initialised or not (the large banner loads
    // without an initialised network).
    virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
    virtual RequestConfiguration GetRequestConfiguration() const = 0;
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual bool initialized() const = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewarded(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
    virtual MainThreadDispatcher& mainThread() = 0;
};

enum class LoadError { NoFill, Internal };
enum class ShowError { NotReady, Internal };
enum class CompletionState { Completed, Skipped };

class LoadListener {
public:
    virtual ~LoadListener() = default;
    virtual void onAdLoaded(const std::string& placementId) = 0;
    virtual void onAdFailedToLoad(const std::string& placementId, LoadError error, const std::string& message) = 0;
};

class ShowListener {
public:
    virtual ~ShowListener() = default;
    virtual void onShowFailure(const std::string& placementId, ShowError error, const std::string& message) = 0;
    virtual void onShowStart(const std::string& placementId) = 0;
    virtual void onShowClick(const std::string& placementId) = 0;
    virtual void onShowComplete(const std::string& placementId, CompletionState state) = 0;
};

class SecondaryNetwork {
public:
    virtual ~SecondaryNetwork() = default;
    // childDirected: every request says that the player is a child (no personalised ads).
    virtual void Initialize(const std::string& gameId, bool testMode, bool childDirected) = 0;
    virtual bool initialized() const = 0;
    virtual void Load(const std::string& placementId, LoadListener* listener) = 0;
    virtual void Show(const std::string& placementId, ShowListener* listener) = 0;
    // A listener that goes away first tells the network, which then never calls it.
    virtual void forget(const void* listener) = 0;
};

// The installed networks, or nullptr.
PrimaryNetwork* primaryNetwork();
SecondaryNetwork* secondaryNetwork();
void install(PrimaryNetwork* primary, SecondaryNetwork* secondary);

}  // namespace adsdk
