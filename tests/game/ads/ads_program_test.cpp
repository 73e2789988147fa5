// The program with --ads FILE, headless: the house from the splash to the kitchen, where the
// room's interstitial shows behind the overlay and closes by itself through the input path, or
// shows nothing when the networks are told the player is not known to be a child; and a bad
// ads file stops the program before it starts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/headless_run.h"

namespace fs = std::filesystem;

namespace {

// The process id in the name keeps two test processes running at once from overwriting each
// other's files. Within one process the names must differ, as a second call with the same name
// replaces the first text. The unnamed stream is closed at the end of its statement, so the text
// is on disk before the path goes to another program. The caller removes the file.
fs::path writeFile(const std::string& name, const std::string& text) {
    fs::path path = fs::temp_directory_path() / ("tidyhouse-" + std::to_string(getpid()) + "-" + name);
    std::ofstream(path) << text;
    return path;
}

// The script stops while the overlay is still up, so a test that wants the ad itself appends a
// wait longer than what is left of the overlay's three seconds.
const char* const kToTheKitchen =
    "expect-scene Splash\nwait 7.5\nexpect-scene MainMenu\ntap Canvas/Play\nwait 3.5\n"
    "expect-scene Selection\ntap Canvas/Rooms/Kitchen\nwait 3.3\nexpect-scene Kitchen\n"
    "expect-active adsManager/AdsOverlay\n";

bool logHas(const nlohmann::json& dump, const std::string& text) {
    for (auto& line : dump["log"])
        if (line.get<std::string>().find(text) != std::string::npos) return true;
    return false;
}

// Keeps a network that shows nothing apart from no network at all: with no AdNetwork object in the
// dump the answer is "no network", so a test expecting "none" also proves that the network was
// installed.
std::string adShowing(const nlohmann::json& dump) {
    for (auto& o : dump["objects"])
        if (o["path"] == "AdNetwork") return o.value("adShowing", "");
    return "no network";
}

}  // namespace

TEST(AdsProgram, TheKitchensInterstitialFallsBackToTheSecondaryAndClosesByItself) {
    fs::path ads = writeFile("ads.json", R"({"primary": {"failure": "noFill"}, "closeAfter": 2})");
    // The first wait outlasts the overlay, so the secondary's ad is up. The second is longer than
    // the closeAfter of 2 s, and the tap on Menu reaches the room only if the ad has gone without
    // being tapped.
    fs::path script = writeFile("kitchen.play", std::string(kToTheKitchen) +
                                                    "wait 3.2\nexpect-active AdNetwork/Canvas/Interstitial\n"
                                                    "wait 2.5\ntap Canvas/Menu\nexpect-active Canvas/ButtonParent\n");
    test::HeadlessRun run = test::playHeadless(test::contentDir(), script, "--ads \"" + ads.string() + "\"");
    // The run is over once its exit code is known, so both files can go before the first ASSERT,
    // which would leave the test early and leave them behind.
    fs::remove(ads);
    fs::remove(script);
    ASSERT_EQ(run.code, 0) << run.command;
    EXPECT_EQ(run.dump["scene"], "Kitchen");
    EXPECT_TRUE(logHas(run.dump, "test ads: primary no fill for"));
    EXPECT_TRUE(logHas(run.dump, "test ads: showing secondary interstitial Interstitial_Android"));
    EXPECT_TRUE(logHas(run.dump, "test ads: closed secondary interstitial"));
    EXPECT_EQ(adShowing(run.dump), "none");
}

TEST(AdsProgram, WithoutTheChildFlagsBothNetworksRefuseEveryRequestAndNoAdShows) {
    fs::path ads = writeFile("no-child-flags.json", R"({"withoutChildFlags": true})");
    fs::path script = writeFile("kitchen-refused.play", std::string(kToTheKitchen) + "wait 3.2\n");
    test::HeadlessRun run = test::playHeadless(test::contentDir(), script, "--ads \"" + ads.string() + "\"");
    fs::remove(ads);
    fs::remove(script);
    ASSERT_EQ(run.code, 0) << run.command;
    EXPECT_TRUE(logHas(run.dump, "test ads: primary refused ca-app-pub-3940256099942544/1033173712"));
    EXPECT_TRUE(logHas(run.dump, "test ads: secondary refused Interstitial_Android"));
    EXPECT_EQ(adShowing(run.dump), "none");
    for (auto& o : run.dump["objects"])
        if (o["path"] == "AdNetwork") {
            // Without this check the next one would also hold for a network that was never asked,
            // as 0 refused equals 0 in total.
            EXPECT_GT(o["adRequests"]["total"], 0);
            EXPECT_EQ(o["adRequests"]["refused"], o["adRequests"]["total"]);
            EXPECT_EQ(o["adRequests"]["childDirected"], 0);
        }
}

TEST(AdsProgram, ABadAdsFileStopsTheProgramWithItsReason) {
    fs::path ads = writeFile("bad-ads.json", R"({"primary": {"failure": "often"}})");
    fs::path script = writeFile("empty.play", "wait 1\n");
    fs::path out = fs::temp_directory_path() / ("tidyhouse-" + std::to_string(getpid()) + "-stderr.txt");
    // The extra arguments become part of a shell command, so the redirection added to them catches
    // the program's stderr in a file.
    test::HeadlessRun run = test::playHeadless(test::contentDir(), script,
                                               "--ads \"" + ads.string() + "\" 2> \"" + out.string() + "\"");
    std::ifstream in(out);
    std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(ads);
    fs::remove(script);
    fs::remove(out);
    EXPECT_EQ(run.code, 2);
    // The reason must name the setting by its path in the ads file, so that whoever wrote "often"
    // can find it.
    EXPECT_NE(said.find("primary.failure"), std::string::npos) << said;
}
