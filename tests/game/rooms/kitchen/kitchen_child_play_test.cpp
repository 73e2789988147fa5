// The kitchen walkthrough looked at the way a child meets it: stopped at every moment the child
// must act (before each press or tap, and with each item or tool just picked up), the screen
// shows exactly one hint, fully on screen; and the whole walkthrough is heard: a tool loop
// starts and stops on every rubbing step, and every landing in a bin or a fridge place plays
// its one-shot.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/child_play_checks.h"
#include "tests/support/headless_run.h"

namespace {

std::vector<std::string> scriptLines(const test::fs::path& script) {
    std::ifstream in(script);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

const test::fs::path kWalkthrough = test::contentDir() / "walkthroughs" / "kitchen.play";

}  // namespace

TEST(KitchenChildPlay, OneHintOnScreenWheneverTheChildMustAct) {
    const std::vector<std::string> lines = scriptLines(kWalkthrough);
    struct Moment {
        std::string when;
        std::size_t end;  // the script up to (not including) this line
    };
    std::vector<Moment> moments;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool press = startsWith(lines[i], "press");
        if (!press && !startsWith(lines[i], "tap")) continue;
        // Before the action, and (for a press) with the finger down on what it picked up.
        moments.push_back({"line " + std::to_string(i + 1) + " " + lines[i], i});
        if (press) moments.push_back({"line " + std::to_string(i + 1) + " (held) " + lines[i], i + 1});
    }
    ASSERT_GT(moments.size(), 80u) << "the walkthrough has a press or tap for every step";

    // A few programs at a time: each plays the walkthrough up to its moment.
    constexpr std::size_t kAtOnce = 3;
    for (std::size_t first = 0; first < moments.size(); first += kAtOnce) {
        std::vector<std::future<std::pair<std::string, test::HeadlessRun>>> runs;
        for (std::size_t m = first; m < std::min(first + kAtOnce, moments.size()); ++m) {
            runs.push_back(std::async(std::launch::async, [&, m] {
                const test::fs::path cut = test::fs::temp_directory_path() /
                                           ("kitchen-cut-" + std::to_string(getpid()) + "-" + std::to_string(m) + ".play");
                {
                    std::ofstream out(cut, std::ios::trunc);
                    for (std::size_t k = 0; k < moments[m].end; ++k) out << lines[k] << "\n";
                }
                test::HeadlessRun run = test::playHeadless(test::contentDir(), cut, "--scene Kitchen");
                test::fs::remove(cut);
                return std::make_pair(moments[m].when, std::move(run));
            }));
        }
        for (auto& future : runs) {
            auto [when, run] = future.get();
            ASSERT_EQ(run.code, 0) << when << ": " << run.command;
            test::expectOneHintOnScreen(run.dump, when);
        }
    }
}

TEST(KitchenChildPlay, EveryRubIsHeardAndEveryLandingToo) {
    test::HeadlessRun run = test::playHeadless(test::contentDir(), kWalkthrough, "--scene Kitchen");
    ASSERT_EQ(run.code, 0) << run.command;
    ASSERT_TRUE(run.dump["sounds"].is_array());

    // The order of what is heard: "B" for landings (Sound 1), k for tool loop k starting, each
    // run of the same thing once.
    const nlohmann::json clips = test::readJsonFile(test::contentDir() / "sounds.json");
    const std::string landing = clips["Sound"][1];
    std::string order;
    std::map<int, bool> looping;
    int landings = 0;
    auto note = [&](const std::string& token) {
        if (order.size() < token.size() || order.substr(order.size() - token.size()) != token) order += token;
    };
    for (const auto& sound : run.dump["sounds"]) {
        const std::string kind = sound["kind"];
        if (kind == "one-shot" && sound["index"] == 1 && sound["clip"] == landing) {
            ++landings;
            note(" B");
        } else if (kind == "loop start") {
            int k = sound["index"];
            EXPECT_FALSE(looping[k]) << "loop " << k << " started twice at " << sound["time"];
            looping[k] = true;
            note(" " + std::to_string(k));
        } else if (kind == "loop stop") {
            int k = sound["index"];
            EXPECT_TRUE(looping[k]) << "loop " << k << " stopped while silent at " << sound["time"];
            looping[k] = false;
        }
    }
    // Rubbish, webs, spray, sponge, scrub, machine, paint; the fridge's rubbish, spray, wipe; its places.
    EXPECT_EQ(order, " B 0 1 2 3 4 5 B 1 2 B");
    for (const auto& [k, on] : looping) EXPECT_FALSE(on) << "tool loop " << k << " still sounds at the end";
    EXPECT_EQ(landings, 8 + 13 + 8) << "the bin's rubbish, the fridge bin's, the fridge's places";
}

// With every category picked and the way on showing, the child sees the room they made: the new
// rug is not under the category bar, nor is the way on.
TEST(KitchenChildPlay, TheDecorationBarCoversNeitherTheRugNorTheWayOn) {
    const std::vector<std::string> lines = scriptLines(kWalkthrough);
    const auto end = std::find(lines.begin(), lines.end(), "expect-active Canvas/Scrollview/NextButtonLast");
    ASSERT_NE(end, lines.end()) << "the walkthrough waits for the way on";
    const test::fs::path cut = test::fs::temp_directory_path() / ("kitchen-decorated-" + std::to_string(getpid()) + ".play");
    {
        std::ofstream out(cut, std::ios::trunc);
        for (auto line = lines.begin(); line != end; ++line) out << *line << "\n";
        out << "wait 1\n";
    }
    test::HeadlessRun run = test::playHeadless(test::contentDir(), cut, "--scene Kitchen");
    test::fs::remove(cut);
    ASSERT_EQ(run.code, 0) << run.command;

    std::map<std::string, std::vector<double>> screens;
    for (const auto& object : run.dump["objects"])
        if (object.contains("screen")) screens[object["path"]] = object["screen"].get<std::vector<double>>();
    const std::vector<double>& bar = screens["Canvas/Scrollview/MainScroller/Bar"];
    ASSERT_EQ(bar.size(), 4u) << "the category bar is drawn";
    for (const char* path : {"Room/Rug", "Canvas/Scrollview/NextButtonLast"}) {
        const std::vector<double>& other = screens[path];
        ASSERT_EQ(other.size(), 4u) << path << " is drawn";
        const bool apart = other[2] <= bar[0] || other[0] >= bar[2] || other[3] <= bar[1] || other[1] >= bar[3];
        EXPECT_TRUE(apart) << path << " (" << other[0] << ", " << other[1] << ") - (" << other[2] << ", " << other[3]
                           << ") lies under the bar (" << bar[0] << ", " << bar[1] << ") - (" << bar[2] << ", " << bar[3] << ")";
    }
}
