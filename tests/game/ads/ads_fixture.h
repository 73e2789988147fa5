// The house with its ad objects, in-process: the real scene files from content/, the local
// test network installed from an ads file (as --ads FILE does), and frames of 1/60 s. Taps go
// through the world's input queue, the path a finger takes.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/world.h"
#include "engine/input/input.h"
#include "engine/scene/loader.h"
#include "game/ads/ad_calls.h"
#include "game/ads/admob_ads.h"
#include "game/ads/memory_gate.h"
#include "game/ads/nimbo_ads.h"
#include "game/ads/sdk/test_network.h"
#include "game/register.h"

namespace adstest {

namespace fs = std::filesystem;
using Kind = adsdk::ShowingAd::Kind;
using Network = adsdk::ShowingAd::Network;

// The pacing's "get ready" overlay, and the close button of a full-screen test ad.
inline constexpr const char* kOverlay = "adsManager/AdsOverlay";
inline constexpr const char* kClose = "AdNetwork/Canvas/Interstitial/Close";
// What the game tells the primary network about its players.
inline constexpr adsdk::RequestConfiguration kChildDirected{adsdk::TagForChildDirectedTreatment::True,
                                                            adsdk::MaxAdContentRating::G};

class AdsHouse : public ::testing::Test {
public:
    eng::World world;
    fs::path adsFile;

    void SetUp() override { world.log().setEcho(false); }
    void TearDown() override {
        game::overrideSystemMemoryMB(std::nullopt);
        if (!adsFile.empty()) fs::remove(adsFile);
    }

    // The splash with its ad objects, the network answering as `adsJson` says ("" for none).
    void startAt(const std::string& scene, const std::string& adsJson = "") {
        const std::string content = TH_CONTENT_DIR;
        std::vector<std::string> scenes;
        std::string error;
        ASSERT_TRUE(eng::readSceneList(content, scenes, error)) << error;
        world.setContentDir(content);
        world.setSceneList(scenes);
        world.setSceneSource(std::make_unique<eng::SceneLoader>());
        game::registerGameTypes(world.types());
        std::string file;
        if (!adsJson.empty()) {
            adsFile = fs::temp_directory_path() / ("tidyhouse-ads-" + std::to_string(getpid()) + ".json");
            std::ofstream(adsFile) << adsJson;
            file = adsFile.string();
        }
        ASSERT_TRUE(game::configureTestAdNetwork(file, /*headless=*/false, error)) << error;
        ASSERT_TRUE(world.loadSceneNow(scene)) << world.fatalError();
    }
    // The splash, its ad objects set up, then the kitchen (the room asks for an interstitial
    // as it starts).
    void toKitchen(const std::string& adsJson = "") {
        startAt("Splash", adsJson);
        advance(7.5);  // the splash opens the menu; both networks have loaded by now
        ASSERT_EQ(world.sceneName(), "MainMenu");
        load("Kitchen");
    }
    void load(const std::string& scene) {
        world.loadScene(scene);
        world.step(1 / 60.f);
        ASSERT_EQ(world.sceneName(), scene);
    }

    void advance(double seconds) {
        for (long frames = std::lround(seconds * 60); frames > 0; --frames) world.step(1 / 60.f);
    }
    // Steps until `done` or `limit` seconds; the seconds it took.
    template <class F> double until(F done, double limit = 10) {
        double t = 0;
        while (!done() && t < limit) {
            world.step(1 / 60.f);
            t += 1 / 60.f;
        }
        return t;
    }

    // A finger down on the object's centre this frame, up the next.
    void tap(const std::string& path) {
        eng::GameObject* object = world.find(path);
        ASSERT_NE(object, nullptr) << path;
        auto at = world.input().screenPointOf(*object);
        ASSERT_TRUE(at.has_value()) << path;
        world.input().push({eng::PointerAction::Kind::Down, *at});
        world.step(1 / 60.f);
        world.input().push({eng::PointerAction::Kind::Up, *at});
        world.step(1 / 60.f);
    }

    adsdk::TestAdServer& server() { return *adsdk::TestAdNetwork::instance->server(); }
    adsdk::ShowingAd::Kind showingKind() { return server().showing().kind; }
    bool showing(adsdk::ShowingAd::Network network, adsdk::ShowingAd::Kind kind) {
        return server().showing().kind == kind && server().showing().network == network;
    }
    bool active(const std::string& path) {
        eng::GameObject* o = world.find(path);
        return o && o->activeInHierarchy();
    }
    int logCount(const std::string& text) {
        int n = 0;
        for (auto& line : world.log().lines()) n += line.find(text) != std::string::npos;
        return n;
    }
    bool logHas(const std::string& text) { return logCount(text) > 0; }
};

}  // namespace adstest
