#include "game/ads/sdk/test_network.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/scene/world.h"
#include "engine/input/input.h"
#include "engine/render/graphic.h"
#include "engine/core/registry.h"
#include "engine/scene/loader.h"
#include "engine/ui/canvas.h"
#include "game/ads/singleton.h"

namespace adsdk {

// ---- the ads file ----

namespace {

using Json = nlohmann::json;

// Writes only the keys it finds, so a missing key keeps the value `out` came in with. It stops at
// the first bad key, when earlier ones may already be written, so the caller must drop the config
// on false. `where` is the path put before each message: a negative latency in the primary block
// of a.json reads "ads file a.json: primary.latency: expected ...".
bool readBehaviour(const Json& j, const std::string& where, NetworkBehaviour& out, std::string& error) {
    if (!j.is_object()) {
        error = where + ": expected an object such as {\"latency\": 0.5, \"failure\": \"none\"}";
        return false;
    }
    for (auto& [key, value] : j.items()) {
        if (key == "latency") {
            if (!value.is_number() || value.get<double>() < 0) {
                error = where + ".latency: expected a number of seconds, 0 or more";
                return false;
            }
            out.latency = value.get<double>();
        } else if (key == "failure") {
            static const std::pair<const char*, NetworkBehaviour::Failure> names[] = {
                {"none", NetworkBehaviour::Failure::None},
                {"noFill", NetworkBehaviour::Failure::NoFill},
                {"loadError", NetworkBehaviour::Failure::LoadError},
                {"showFailure", NetworkBehaviour::Failure::ShowFailure}};
            bool known = false;
            // The is_string() test has to come first, as get<std::string>() throws on any other
            // JSON type. A number here matches no name and ends in the error below.
            for (auto& [name, failure] : names)
                if (value.is_string() && value.get<std::string>() == name) {
                    out.failure = failure;
                    known = true;
                }
            if (!known) {
                error = where + ".failure: expected one of \"none\", \"noFill\", \"loadError\", \"showFailure\"";
                return false;
            }
        } else {
            error = where + ": unknown key \"" + key + "\" (known: latency, failure)";
            return false;
        }
    }
    return true;
}

// Zero passes as well: a closeAfter of 0 is a real setting, distinct from one that was never
// given.
bool positiveSeconds(const Json& value) { return value.is_number() && value.get<double>() >= 0; }

}  // namespace

// Keys the file leaves out keep the values already in `out`, so an empty object {} is a valid
// file. Unknown keys are errors, which turns a misspelt setting into a message instead of a silent
// default.
bool parseTestNetworkConfig(const std::string& text, const std::string& file, TestNetworkConfig& out,
                            std::string& error) {
    Json j;
    std::string why;
    const bool parsed = eng::parseJsonRefusingDuplicates(text, j, why);
    const std::string where = "ads file " + file;
    // Tested before `parsed`, so text that is no JSON object gets this general message, and an
    // object the parser turned down gets the specific reason in `why`.
    if (j.is_discarded() || !j.is_object()) {
        error = where + ": not a JSON object";
        return false;
    }
    if (!parsed) {  // a key twice: refused as in scene files, not the last one taken
        error = where + ": " + why;
        return false;
    }
    for (auto& [key, value] : j.items()) {
        if (key == "primary" || key == "secondary") {
            if (!readBehaviour(value, where + ": " + key, key == "primary" ? out.primary : out.secondary, error))
                return false;
        } else if (key == "rewardSeconds" || key == "closeAfter") {
            if (!positiveSeconds(value)) {
                error = where + ": " + key + ": expected a number of seconds, 0 or more";
                return false;
            }
            if (key == "rewardSeconds") out.rewardSeconds = value.get<double>();
            else out.closeAfter = value.get<double>();
        } else if (key == "memoryMB") {
            // A value written as 512.0 is refused too, since the JSON library stores it as a
            // floating-point number.
            if (!value.is_number_integer() || value.get<long long>() < 0) {
                error = where + ": memoryMB: expected a whole number of megabytes";
                return false;
            }
            out.memoryMB = value.get<int>();
        } else if (key == "withoutChildFlags") {
            if (!value.is_boolean()) {
                error = where + ": withoutChildFlags: expected true or false";
                return false;
            }
            out.withoutChildFlags = value.get<bool>();
        } else {
            error = where + ": unknown key \"" + key +
                    "\" (known: primary, secondary, rewardSeconds, closeAfter, memoryMB, withoutChildFlags)";
            return false;
        }
    }
    return true;
}

// Clamped at zero: with rewardSeconds 5 and elapsed 5.2 it gives 0, not -0.2. For interstitials
// beginShow() sets rewardSeconds to 0, so nothing is ever left to wait for.
double ShowingAd::rewardLeft() const { return std::max(0.0, rewardSeconds - elapsed); }

// ---- the ad objects of the primary network ----

namespace {

// What both full-screen ads of the primary network share: their unit, their load state and
// the server that answers their loads.
template <class Ad> class TestFullScreen : public Ad {
public:
    TestFullScreen(std::weak_ptr<TestAdServer> server, std::string unit, FullScreenState::Kind kind)
        : server_(std::move(server)) {
        state_->kind = kind;
        state_->adUnitId = std::move(unit);
    }
    const std::string& adUnitId() const override { return state_->adUnitId; }
    // Does nothing once the server is gone or the ad is destroyed. The answer is not given here:
    // advance() writes it into the shared state, where IsLoaded() finds it.
    void LoadAd(const AdRequest&) override {
        if (auto s = server_.lock(); s && !state_->destroyed) s->loadFullScreen(state_);
    }
    bool IsLoaded() const override { return state_->loaded && !state_->destroyed; }
    std::shared_ptr<FullScreenState> state() const { return state_; }

protected:
    // The server calls back through `then` only while this ad object still exists.
    template <class F> auto whileAlive(F then) {
        return [alive = std::weak_ptr<bool>(alive_), then](auto&&... args) {
            if (!alive.expired()) then(args...);
        };
    }
    std::weak_ptr<TestAdServer> server_;
    // Shared with the server, which holds it weakly in fullScreen_. When the game drops the ad,
    // the state goes with it and the server forgets any load still under way.
    std::shared_ptr<FullScreenState> state_ = std::make_shared<FullScreenState>();
    // Its value is never read; only its lifetime counts. The callbacks given to the server capture
    // a bare `this`, which would dangle if the game dropped the ad while it was on show, so
    // whileAlive() checks a weak reference to this first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class TestInterstitial : public TestFullScreen<InterstitialAd> {
public:
    TestInterstitial(std::weak_ptr<TestAdServer> server, std::string unit)
        : TestFullScreen(std::move(server), std::move(unit), FullScreenState::Kind::Interstitial) {}
    void Show() override {
        auto s = server_.lock();
        if (!s || state_->destroyed) return;
        // The empty last argument is the reward callback: an interstitial has nothing to earn.
        s->showFullScreen(state_, this, whileAlive([this] { OnAdClosed.raise(this, EventArgs{}); }), {});
    }
    void Destroy() override {
        // Nothing clears this flag again, so later loads and shows do nothing and advance() skips
        // a load still counting down. An ad already on show is not taken down by it; that still
        // takes closeShowing().
        state_->destroyed = true;
        state_->loaded = false;
    }
    bool IsDestroyed() const override { return state_->destroyed; }
};

class TestRewarded : public TestFullScreen<RewardedAd> {
public:
    TestRewarded(std::weak_ptr<TestAdServer> server, std::string unit)
        : TestFullScreen(std::move(server), std::move(unit), FullScreenState::Kind::Rewarded) {}
    // There is no destroyed test as in the interstitial, because the RewardedAd interface has no
    // Destroy and nothing here sets that flag for a rewarded ad.
    void Show() override {
        auto s = server_.lock();
        if (!s) return;
        s->showFullScreen(state_, this, whileAlive([this] { OnAdClosed.raise(this, EventArgs{}); }),
                          whileAlive([this](const Reward& r) { OnUserEarnedReward.raise(this, r); }));
    }
};

// Show and Hide only flip a flag and never start a load. A banner hidden while it loads goes on
// loading, and appears at the next Show if the load filled.
class TestBanner : public BannerView {
public:
    TestBanner(std::weak_ptr<TestAdServer> server, std::string unit, AdSize size, AdPosition position)
        : server_(std::move(server)) {
        state_->adUnitId = std::move(unit);
        state_->size = size;
        state_->position = position;
    }
    const std::string& adUnitId() const override { return state_->adUnitId; }
    AdSize size() const override { return state_->size; }
    AdPosition position() const override { return state_->position; }
    void LoadAd(const AdRequest&) override {
        if (auto s = server_.lock(); s && !state_->destroyed) s->loadBanner(state_);
    }
    void Show() override { state_->hidden = false; }
    void Hide() override { state_->hidden = true; }
    void Destroy() override { state_->destroyed = true; }
    bool IsShowing() const override { return state_->loaded && !state_->hidden && !state_->destroyed; }
    std::shared_ptr<TestAdServer::BannerState> state() const { return state_; }

private:
    std::weak_ptr<TestAdServer> server_;
    std::shared_ptr<TestAdServer::BannerState> state_ = std::make_shared<TestAdServer::BannerState>();
};

// Kind::None would read as "interstitial", so callers use this only for an ad that is or was on
// show.
const char* kindName(ShowingAd::Kind kind) {
    return kind == ShowingAd::Kind::Rewarded ? "rewarded" : "interstitial";
}
const char* networkName(ShowingAd::Network network) {
    return network == ShowingAd::Network::Primary ? "primary" : "secondary";
}

}  // namespace

// ---- the server ----

TestAdServer::TestAdServer(TestNetworkConfig config, std::function<void(const std::string&)> log)
    : config_(std::move(config)), log_(std::move(log)) {}

void TestAdServer::say(const std::string& line) const {
    if (log_) log_("test ads: " + line);
}

void TestAdServer::SetRequestConfiguration(const RequestConfiguration& configuration) {
    // Applies to the loads that follow; a request that admit() has already let through is not
    // judged again.
    requestConfiguration_ = configuration;
    say(std::string("primary requests: child-directed ") +
        (configuration.tagForChildDirectedTreatment == TagForChildDirectedTreatment::True ? "yes" : "no") +
        ", max rating " + ratingName(configuration.maxAdContentRating));
}

// Each load of either network passes through here before it may start. The request is recorded
// whether or not it is refused, which is what the counts in the component's dump rest on. The
// primary network needs both child-directed and rating G, the secondary only child-directed: a
// primary request tagged True with rating PG is recorded as child-directed and still refused.
bool TestAdServer::admit(ShowingAd::Network network, const std::string& unit) {
    RequestRecord request;
    request.network = network;
    request.adUnit = unit;
    // With withoutChildFlags set, the record keeps its default flags, so whatever the adapters
    // configured does not reach the check below.
    if (!config_.withoutChildFlags) {
        if (network == ShowingAd::Network::Primary) {
            request.childDirected = requestConfiguration_.tagForChildDirectedTreatment == TagForChildDirectedTreatment::True;
            request.maxRating = requestConfiguration_.maxAdContentRating;
        } else {
            request.childDirected = childDirected_;
        }
    }
    const bool primary = network == ShowingAd::Network::Primary;
    request.refused = !request.childDirected || (primary && request.maxRating != MaxAdContentRating::G);
    requests_.push_back(request);
    if (request.refused)
        say(std::string(networkName(network)) + " refused " + unit + ": the request does not say " +
            (primary ? "child-directed with max rating G" : "child-directed"));
    return !request.refused;
}

void TestAdServer::Initialize(std::function<void()> onComplete) {
    // Completes on the next advance, as the network answers on a later frame.
    if (onComplete) initCallbacks_.push_back(std::move(onComplete));
    say("primary network initialising");
}

// weak_from_this() needs a server owned by a shared_ptr, as awake() makes it; otherwise the ad
// would hold an empty pointer and its loads and shows would do nothing. The weak link also lets an
// ad outlive the server quietly.
std::shared_ptr<InterstitialAd> TestAdServer::CreateInterstitial(const std::string& adUnitId) {
    auto ad = std::make_shared<TestInterstitial>(weak_from_this(), adUnitId);
    fullScreen_.push_back(ad->state());
    return ad;
}

std::shared_ptr<RewardedAd> TestAdServer::CreateRewarded(const std::string& adUnitId) {
    auto ad = std::make_shared<TestRewarded>(weak_from_this(), adUnitId);
    fullScreen_.push_back(ad->state());
    return ad;
}

std::shared_ptr<BannerView> TestAdServer::CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) {
    auto banner = std::make_shared<TestBanner>(weak_from_this(), adUnitId, size, position);
    banners_.push_back(banner->state());
    return banner;
}

void TestAdServer::loadFullScreen(const std::shared_ptr<FullScreenState>& state) {
    // A new load replaces what was there: the ad reports loaded again only when it answers.
    state->loaded = false;
    state->loading = false;
    // A refused load ends here, with the ad neither loaded nor loading, so IsLoaded() stays false
    // until another load is admitted.
    if (!admit(ShowingAd::Network::Primary, state->adUnitId)) return;
    state->loading = true;
    // Asking again during a load starts the wait over. With latency 0.5 and frames of 0.25 s the
    // load is answered in the second advance(); with latency 0 it still waits for the first one.
    state->loadLeft = config_.primary.latency;
    say(std::string("primary load ") + state->adUnitId);
}

void TestAdServer::loadBanner(const std::shared_ptr<BannerState>& state) {
    state->loaded = false;
    state->loading = false;
    if (!admit(ShowingAd::Network::Primary, state->adUnitId)) return;
    state->loading = true;
    state->loadLeft = config_.primary.latency;
    // A fresh number for each admitted load, so a reloaded banner moves to the end of
    // visibleBanners(): load A (1), load B (2), reload A (3) lists B, then A.
    state->order = ++bannerOrder_;
}

// The only way into showing_, shared by both networks. While an ad is on show it returns false and
// changes nothing, so callers must set their callbacks or listener only after it returns true;
// earlier, they would overwrite those of the ad on show.
bool TestAdServer::beginShow(ShowingAd::Kind kind, ShowingAd::Network network, const std::string& unit) {
    if (showing_.kind != ShowingAd::Kind::None) return false;
    showing_ = ShowingAd{};
    showing_.kind = kind;
    showing_.network = network;
    showing_.adUnit = unit;
    // Zero for interstitials, which lets update() add it to closeAfter for either kind.
    showing_.rewardSeconds = kind == ShowingAd::Kind::Rewarded ? config_.rewardSeconds : 0;
    say(std::string("showing ") + networkName(network) + " " + kindName(kind) + " " + unit);
    return true;
}

void TestAdServer::showFullScreen(const std::shared_ptr<FullScreenState>& state, const void*,
                                  std::function<void()> closed, std::function<void(const Reward&)> earned) {
    if (!state->loaded) {
        say("primary show of " + state->adUnitId + " ignored: not loaded");
        return;
    }
    // Spent before the outcome is known, so a show that then fails, or finds another ad up, also
    // needs a new LoadAd().
    state->loaded = false;  // a shown ad is used up
    if (config_.primary.failure == NetworkBehaviour::Failure::ShowFailure) {
        say("primary show of " + state->adUnitId + " failed");
        return;
    }
    auto kind = state->kind == FullScreenState::Kind::Rewarded ? ShowingAd::Kind::Rewarded : ShowingAd::Kind::Interstitial;
    if (!beginShow(kind, ShowingAd::Network::Primary, state->adUnitId)) {
        say("primary show of " + state->adUnitId + " ignored: another ad is on show");
        return;
    }
    // An ad on show reports either through these two callbacks (primary) or through showListener_
    // (secondary). Each show sets its own path and clears the other, so nothing left from an
    // earlier ad can be called.
    onClosed_ = std::move(closed);
    onEarned_ = std::move(earned);
    showListener_ = nullptr;
}

void TestAdServer::Initialize(const std::string& gameId, bool testMode, bool childDirected) {
    // Ready within the call, unlike the primary network, whose completion waits for the next
    // advance(). The child-directed flag stored below is what admit() reads for later loads of
    // this network.
    secondaryReady_ = true;
    gameId_ = gameId;
    testMode_ = testMode;
    childDirected_ = childDirected;
    say("secondary network initialised for game " + gameId + (testMode ? " in test mode" : "") +
        (childDirected ? ", child-directed" : ""));
}

// The placement stops counting as loaded at once, even if the new load is refused. A refusal
// reaches the listener inside this call; an admitted load is answered later from advance(). The
// listener is kept as a bare pointer, so it must call forget() before it goes away.
void TestAdServer::Load(const std::string& placementId, LoadListener* listener) {
    placementLoaded_[placementId] = false;
    if (!admit(ShowingAd::Network::Secondary, placementId)) {
        if (listener) listener->onAdFailedToLoad(placementId, LoadError::Internal, "refused: not marked child-directed");
        return;
    }
    placementLoads_.push_back({placementId, listener, config_.secondary.latency});
    say("secondary load " + placementId);
}

void TestAdServer::Show(const std::string& placementId, ShowListener* listener) {
    auto fail = [&](ShowError error, const std::string& why) {
        say("secondary show of " + placementId + " failed: " + why);
        if (listener) listener->onShowFailure(placementId, error, why);
    };
    if (!secondaryReady_) return fail(ShowError::NotReady, "not initialised");
    // operator[] adds an id that was never loaded with the value false, so an unknown placement
    // fails in the same way as one that is still loading.
    if (!placementLoaded_[placementId]) return fail(ShowError::NotReady, "not loaded");
    placementLoaded_[placementId] = false;
    if (config_.secondary.failure == NetworkBehaviour::Failure::ShowFailure)
        return fail(ShowError::Internal, "the test network was set to fail shows");
    // The kind comes from the placement id alone, and case matters: "Main_Rewarded" gets a reward
    // countdown, while "main_rewarded" is shown as an interstitial.
    auto kind = placementId.find("Rewarded") != std::string::npos ? ShowingAd::Kind::Rewarded : ShowingAd::Kind::Interstitial;
    if (!beginShow(kind, ShowingAd::Network::Secondary, placementId)) return fail(ShowError::NotReady, "another ad is on show");
    onClosed_ = nullptr;
    onEarned_ = nullptr;
    showListener_ = listener;
    // Called last, once the ad fills showing_ and the listener is stored, so a listener that calls
    // back into the server finds the show fully set up.
    if (listener) listener->onShowStart(placementId);
}

// Drops the listener, not the work: a pending load still completes and marks its placement loaded,
// and an ad on show stays up. Addresses are compared, so pass the very pointer that was given to
// Load or Show; in a class derived from both listener types the two bases have different
// addresses.
void TestAdServer::forget(const void* listener) {
    for (auto& load : placementLoads_)
        if (load.listener == listener) load.listener = nullptr;
    if (showListener_ == listener) showListener_ = nullptr;
}

// Moves the networks on by one frame: initialisation first, then full-screen loads, banners,
// placement loads and last the ad on show. Because of this order, a load started from an
// initialisation callback already has this frame's time taken off its wait.
void TestAdServer::advance(double seconds) {
    if (!initCallbacks_.empty()) {
        primaryReady_ = true;
        say("primary network initialised");
        // Taken out of the member before the calls, so a callback that initialises again adds to a
        // fresh list, answered on the next advance, and does not disturb this loop.
        auto callbacks = std::move(initCallbacks_);
        initCallbacks_.clear();
        for (auto& c : callbacks) c();
    }

    const NetworkBehaviour& primary = config_.primary;
    // Dropping the expired entries first is what lets the loop below use lock() without a null
    // test; the loop itself raises no ad events that could release an ad.
    fullScreen_.erase(std::remove_if(fullScreen_.begin(), fullScreen_.end(), [](auto& w) { return w.expired(); }),
                      fullScreen_.end());
    for (auto& weak : fullScreen_) {
        auto state = weak.lock();
        if (!state->loading || state->destroyed) continue;
        state->loadLeft -= seconds;
        if (state->loadLeft > 0) continue;
        state->loading = false;
        // ShowFailure still fills: that setting lets the load succeed so that the failure comes at
        // the show.
        bool fills = primary.failure != NetworkBehaviour::Failure::NoFill &&
                     primary.failure != NetworkBehaviour::Failure::LoadError;
        state->loaded = fills;
        say(std::string("primary ") + (fills ? "loaded " : primary.failure == NetworkBehaviour::Failure::NoFill
                                                              ? "no fill for "
                                                              : "load error for ") +
            state->adUnitId);
    }
    banners_.erase(std::remove_if(banners_.begin(), banners_.end(), [](auto& w) { return w.expired(); }), banners_.end());
    for (auto& weak : banners_) {
        auto state = weak.lock();
        if (!state->loading) continue;
        state->loadLeft -= seconds;
        if (state->loadLeft > 0) continue;
        state->loading = false;
        state->loaded = primary.failure == NetworkBehaviour::Failure::None ||
                        primary.failure == NetworkBehaviour::Failure::ShowFailure;
    }

    // Placement loads: answered in the order asked; a listener may ask for another load.
    for (auto& load : placementLoads_) load.left -= seconds;
    // The answered loads are copied out before any listener runs, because a listener's Load()
    // pushes onto placementLoads_ and could invalidate iterators into it. A load asked for that
    // way first counts down in the next advance, even with latency 0.
    std::vector<PlacementLoad> answered;
    for (auto it = placementLoads_.begin(); it != placementLoads_.end();) {
        if (it->left <= 0) {
            answered.push_back(*it);
            it = placementLoads_.erase(it);
        } else {
            ++it;
        }
    }
    const NetworkBehaviour& secondary = config_.secondary;
    for (auto& load : answered) {
        bool fills = secondary.failure != NetworkBehaviour::Failure::NoFill &&
                     secondary.failure != NetworkBehaviour::Failure::LoadError;
        // Written before the listener is told, so that onAdLoaded may call Show() straight away
        // and succeed.
        placementLoaded_[load.placement] = fills;
        say(std::string("secondary ") + (fills ? "loaded " : "failed to load ") + load.placement);
        if (!load.listener) continue;
        if (fills) load.listener->onAdLoaded(load.placement);
        else if (secondary.failure == NetworkBehaviour::Failure::NoFill)
            load.listener->onAdFailedToLoad(load.placement, LoadError::NoFill, "no fill");
        else
            load.listener->onAdFailedToLoad(load.placement, LoadError::Internal, "the test network was set to fail loads");
    }

    if (showing_.kind == ShowingAd::Kind::None) return;
    showing_.elapsed += seconds;
    // rewardGranted keeps the reward to one per show, as rewardLeft() stays at 0 on every later
    // frame. With rewardSeconds 5, elapsed 4.9 grants nothing; a next frame of 0.2 s brings it to
    // 5.1 and grants it.
    if (showing_.kind == ShowingAd::Kind::Rewarded && !showing_.rewardGranted && showing_.rewardLeft() <= 0) {
        showing_.rewardGranted = true;
        say("reward earned on " + showing_.adUnit);
        // Empty for the secondary network, whose listener learns of the reward from the completion
        // state when the ad closes.
        if (onEarned_) {
            Reward reward;
            reward.type = "coins";
            reward.amount = 1;
            onEarned_(reward);
        }
    }
}

// Copies what it needs and clears the whole show before it tells anyone. A close handler may
// therefore show the next ad at once: beginShow() finds the slot free, and nothing here wipes the
// new ad's callbacks afterwards. Does nothing when no ad is on show.
void TestAdServer::closeShowing() {
    if (showing_.kind == ShowingAd::Kind::None) return;
    ShowingAd ended = showing_;
    auto closed = std::move(onClosed_);
    ShowListener* listener = showListener_;
    showing_ = ShowingAd{};
    onClosed_ = nullptr;
    onEarned_ = nullptr;
    showListener_ = nullptr;
    say(std::string("closed ") + networkName(ended.network) + " " + kindName(ended.kind) + " " + ended.adUnit);
    // The primary network reports only the close. If a rewarded ad is closed after 3 of 5 seconds,
    // onEarned_ has been dropped uncalled and OnAdClosed is the one event raised.
    if (ended.network == ShowingAd::Network::Primary) {
        if (closed) closed();
        return;
    }
    if (!listener) return;
    // An interstitial watched to its close is complete; a rewarded one only once its countdown ran out.
    bool complete = ended.kind == ShowingAd::Kind::Interstitial || ended.rewardGranted;
    listener->onShowComplete(ended.adUnit, complete ? CompletionState::Completed : CompletionState::Skipped);
}

// Uses the same conditions as TestBanner::IsShowing(). It returns copies of the values in load
// order, so the caller may keep them after a banner is destroyed.
std::vector<TestAdServer::BannerInfo> TestAdServer::visibleBanners() const {
    std::vector<std::shared_ptr<BannerState>> shown;
    for (auto& weak : banners_)
        if (auto s = weak.lock(); s && s->loaded && !s->hidden && !s->destroyed) shown.push_back(s);
    std::sort(shown.begin(), shown.end(), [](auto& a, auto& b) { return a->order < b->order; });
    std::vector<BannerInfo> out;
    for (auto& s : shown) out.push_back({s->adUnitId, s->size, s->position});
    return out;
}

// ---- the component that draws it ----

TestAdNetwork* TestAdNetwork::instance = nullptr;

namespace {
// Waits here for the next TestAdNetwork to awake; changing it later does not affect one that is
// already running.
TestNetworkConfig nextConfig;
}  // namespace

void setTestNetworkConfig(TestNetworkConfig config) { nextConfig = std::move(config); }
const TestNetworkConfig& testNetworkConfig() { return nextConfig; }

namespace {

constexpr float kWidth = 1280, kHeight = 720;
constexpr float kPixelsPerPoint = 2;  // a landscape phone is about 360 points high
constexpr int kSortingOrder = 1000;   // above every canvas of the game

eng::Image& addImage(eng::GameObject& o, eng::Vec2 size, eng::Color color, bool catchesTaps) {
    auto& image = o.addComponent<eng::Image>();
    image.size = size;
    image.setColor(color);
    image.raycastTarget = catchesTaps;
    return image;
}

eng::Text& addText(eng::SceneTree& world, eng::GameObject& parent, const std::string& name, const std::string& text,
                   eng::Vec3 at, int fontSize, eng::Vec2 size, eng::Color color) {
    auto& o = world.createObject(name, &parent);
    o.setLocalPosition(at);
    auto& t = o.addComponent<eng::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.size = size;
    t.setColor(color);
    t.raycastTarget = false;
    return t;
}

// Gives the banner's centre, not a corner, with y counted up from the bottom of the 1280x720
// canvas. A 640x100 banner at BottomRight lands at (1280 - 320, 50) = (960, 50). At full width the
// left, middle and right positions all come out at x = 640.
eng::Vec3 anchor(AdPosition position, eng::Vec2 size) {
    const float left = size.x / 2, right = kWidth - size.x / 2, bottom = size.y / 2, top = kHeight - size.y / 2;
    switch (position) {
        case AdPosition::Top: return {kWidth / 2, top, 0};
        case AdPosition::Bottom: return {kWidth / 2, bottom, 0};
        case AdPosition::TopLeft: return {left, top, 0};
        case AdPosition::TopRight: return {right, top, 0};
        case AdPosition::BottomLeft: return {left, bottom, 0};
        case AdPosition::BottomRight: return {right, bottom, 0};
        case AdPosition::Center: break;
    }
    return {kWidth / 2, kHeight / 2, 0};
}

}  // namespace

// Only the component that `instance` points to after the singleton rule builds a server and a
// canvas. The others stop early, which is why update() and onDestroy() test `instance` again.
void TestAdNetwork::awake() {
    game::applySingletonRule(*this, instance);
    if (instance != this) return;  // one network at a time; the first stays
    config = testNetworkConfig();
    server_ = std::make_shared<TestAdServer>(config, [this](const std::string& line) { world().log().line(line); });
    // One server plays both networks, hence the same pointer twice. install() takes bare pointers
    // while server_ owns the object, so onDestroy() has to take them out again.
    install(server_.get(), server_.get());

    auto& canvasObject = world().createObject("Canvas", &gameObject());
    canvasObject.addComponent<eng::Canvas>().sortingOrder = kSortingOrder;
    // Set before the calls to makePanel(), which hangs its panel under canvas_.
    canvas_ = &canvasObject;
    // Banners first: the full-screen ads draw above them.
    banners_ = &world().createObject("Banners", canvas_);
    interstitial_ = makePanel("Interstitial", "TEST AD", interstitialDetail_);
    rewarded_ = makePanel("Rewarded", "TEST AD - REWARDED", rewardedDetail_);
}

// Builds one full-screen ad and leaves it inactive; present() switches it on and off from then on,
// so each panel is made only once. `detail` hands back the text line that present() rewrites while
// the ad is up.
eng::GameObject* TestAdNetwork::makePanel(const std::string& name, const std::string& label, eng::Text*& detail) {
    eng::SceneTree& w = world();
    auto& panel = w.createObject(name, canvas_);
    panel.setLocalPosition({kWidth / 2, kHeight / 2, 0});
    // The backdrop is a button without bindings: every tap on the ad stays on the ad.
    addImage(panel, {kWidth, kHeight}, {0.1f, 0.12f, 0.2f, 0.85f}, true);
    auto& swallow = panel.addComponent<eng::Button>();
    // Without this the whole backdrop would change colour on each tap, as buttons do when pressed.
    swallow.pressedColor = swallow.normalColor;

    auto& card = w.createObject("Card", &panel);
    addImage(card, {900, 460}, {1, 1, 1, 1}, false);
    auto& stripe = w.createObject("Label", &card);
    stripe.setLocalPosition({0, 170, 0});
    addImage(stripe, {900, 120}, {1, 0.78f, 0.2f, 1}, false);
    addText(w, stripe, "Text", label, {0, 0, 0}, 64, {880, 110}, {0.1f, 0.1f, 0.1f, 1});
    detail = &addText(w, card, "Detail", "", {0, -20, 0}, 40, {860, 160}, {0.2f, 0.2f, 0.25f, 1});
    addText(w, card, "Notice", "This is a test ad. Nothing here is real.", {0, -170, 0}, 26, {860, 50},
            {0.45f, 0.45f, 0.5f, 1});

    // A big close button in the top right corner, far from the middle of the card.
    auto& close = w.createObject("Close", &panel);
    // Relative to the panel's centre: (640 - 90, 360 - 90) = (550, 270), which is (1190, 630) on
    // the canvas. At 140 units across, the button ends 20 units short of the top and right edges.
    close.setLocalPosition({kWidth / 2 - 90, kHeight / 2 - 90, 0});
    addImage(close, {140, 140}, {0.9f, 0.25f, 0.25f, 1}, true);
    auto& button = close.addComponent<eng::Button>();
    // The click is bound through the type registry, so registerTestNetworkTypes() must have run
    // before awake() and must keep the method name "closeAd". If the type is not registered, the
    // button gets no action.
    if (const eng::TypeInfo* type = w.types().find<TestAdNetwork>())
        button.onClick.push_back({this, type->method("closeAd"), {}});
    addText(w, close, "X", "X", {0, 0, 0}, 80, {140, 140}, {1, 1, 1, 1});

    panel.setActive(false);
    return &panel;
}

void TestAdNetwork::onDestroy() {
    if (instance != this) return;
    // Cleared only if this server is still the installed one, so a network installed after it is
    // left in place.
    if (primaryNetwork() == server_.get()) install(nullptr, nullptr);
    game::releaseSingleton(*this, instance);
}

// setFrame() comes before RunQueued(), so an action queued by a running action carries this
// frame's number and waits for the next. advance() follows, so whatever its callbacks queue waits
// as well.
void TestAdNetwork::update() {
    if (instance != this || !server_) return;
    long long frame = world().time().frameCount;
    server_->mainThread().setFrame(frame);
    server_->mainThread().RunQueued(frame);
    // Unscaled time keeps loads and countdowns going while the game's own time is slowed or
    // stopped.
    server_->advance(world().time().unscaledDeltaTime);
    // Has to precede the automatic close below: tapClose() needs the panel of a newly shown ad to
    // be active when it looks up the button's place on screen.
    present();
    const ShowingAd& showing = server_->showing();
    // closeTapped_ is reset only when no ad is on show; until then it prevents a new tap every
    // frame while the first is being handled. The wait includes the countdown: with closeAfter 3
    // and rewardSeconds 5, a rewarded ad is tapped at 8 s and an interstitial at 3 s.
    if (showing.kind == ShowingAd::Kind::None) {
        closeTapped_ = false;
    } else if (config.closeAfter && !closeTapped_ && showing.elapsed >= *config.closeAfter + showing.rewardSeconds) {
        tapClose();
    }
}

// Closes the ad by pushing a press and a release at the Close button, so it takes the same path as
// a player's tap through the input service. If the button has no screen point, closeTapped_ stays
// false and update() tries again next frame. Call it only while an ad is on show.
void TestAdNetwork::tapClose() {
    eng::GameObject* close = (server_->showing().kind == ShowingAd::Kind::Rewarded ? rewarded_ : interstitial_)->findChild("Close");
    if (!close) return;
    auto at = world().service<eng::Input>().screenPointOf(*close);
    if (!at) return;
    world().service<eng::Input>().push({eng::PointerAction::Kind::Down, *at});
    world().service<eng::Input>().push({eng::PointerAction::Kind::Up, *at});
    closeTapped_ = true;
}

void TestAdNetwork::closeAd() {
    if (server_) server_->closeShowing();
    // Redraws at once: the panel goes away without waiting for update(), and an ad started by a
    // close handler appears straight away.
    present();
}

// A pool that grows on demand and never shrinks. The 100x100 sizes are only a start, as present()
// sets the real size and text before showing the object. The button takes taps so that they do not
// reach the game underneath.
eng::GameObject* TestAdNetwork::bannerObject(std::size_t index) {
    while (bannerObjects_.size() <= index) {
        auto& o = world().createObject("Banner", banners_);
        addImage(o, {100, 100}, {0.95f, 0.95f, 0.85f, 1}, true);
        o.addComponent<eng::Button>().pressedColor = {0.95f, 0.95f, 0.85f, 1};
        addText(world(), o, "Text", "", {0, 0, 0}, 28, {100, 100}, {0.15f, 0.15f, 0.2f, 1});
        bannerObjects_.push_back(&o);
    }
    return bannerObjects_[index];
}

// Makes the scene match the server's state, each frame and again after a close. It keeps no state
// of its own beyond the scene objects, so it can be called at any time, and it returns early where
// awake() built nothing.
void TestAdNetwork::present() {
    if (!server_ || !canvas_) return;
    const ShowingAd& showing = server_->showing();
    const bool inter = showing.kind == ShowingAd::Kind::Interstitial;
    const bool reward = showing.kind == ShowingAd::Kind::Rewarded;
    if (interstitial_->activeSelf() != inter) interstitial_->setActive(inter);
    if (rewarded_->activeSelf() != reward) rewarded_->setActive(reward);
    const std::string from = showing.network == ShowingAd::Network::Primary ? "primary network" : "secondary network";
    if (inter) interstitialDetail_->text = "Interstitial from the " + from;
    if (reward) {
        // Rounded up, so 2.1 s left reads as 3, and the last fraction of a second reads as 1.
        int left = static_cast<int>(std::ceil(showing.rewardLeft()));
        rewardedDetail_->text = showing.rewardGranted ? "Reward granted! Close the ad."
                                                      : "Reward in " + std::to_string(left) + " s (" + from + ")";
    }

    auto banners = server_->visibleBanners();
    for (std::size_t i = 0; i < banners.size(); ++i) {
        const auto& b = banners[i];
        // A width of 0 points means the full canvas width: 320x50 becomes 640x100 units, and 0x50
        // becomes 1280x100.
        eng::Vec2 size{b.size.width > 0 ? b.size.width * kPixelsPerPoint : kWidth, b.size.height * kPixelsPerPoint};
        eng::GameObject* o = bannerObject(i);
        o->setLocalPosition(anchor(b.position, size));
        o->getComponent<eng::Image>()->size = size;
        auto* text = o->findChild("Text")->getComponent<eng::Text>();
        text->size = size;
        const std::string width = b.size.width > 0 ? std::to_string(b.size.width) : "full width ";
        text->text = "Test banner " + width + "x" + std::to_string(b.size.height);
        if (!o->activeSelf()) o->setActive(true);
    }
    // Objects beyond the current count are hidden, not destroyed, and serve again when more
    // banners appear.
    for (std::size_t i = banners.size(); i < bannerObjects_.size(); ++i)
        if (bannerObjects_[i]->activeSelf()) bannerObjects_[i]->setActive(false);
}

// The dump adds the ad on show, the visible banners and the request counts to the component's
// record. A component without a server adds nothing.
void registerTestNetworkTypes(eng::TypeRegistry& types) {
    types.add<TestAdNetwork>("TestAdNetwork")
        .method("closeAd", &TestAdNetwork::closeAd)
        .dump([](const TestAdNetwork& n, eng::Json& record) {
            // The cast is there because server() is not const; the dump only reads from it.
            auto* server = const_cast<TestAdNetwork&>(n).server();
            if (!server) return;
            const ShowingAd& s = server->showing();
            record["adShowing"] = s.kind == ShowingAd::Kind::None
                                      ? std::string("none")
                                      : std::string(networkName(s.network)) + " " + kindName(s.kind);
            eng::Json banners = eng::Json::array();
            for (auto& b : server->visibleBanners())
                banners.push_back(b.adUnitId + " " + std::to_string(b.size.width) + "x" + std::to_string(b.size.height));
            record["adBanners"] = banners;
            // The flags add up as 0 or 1. The two counts can overlap, since a primary request that
            // is child-directed but not rated G is in both, so they need not sum to the total.
            int childDirected = 0, refused = 0;
            for (auto& r : server->requests()) {
                childDirected += r.childDirected;
                refused += r.refused;
            }
            record["adRequests"] = {{"total", server->requests().size()}, {"childDirected", childDirected}, {"refused", refused}};
        });
}

}  // namespace adsdk
