// Every room's walkthrough and the whole house played through the real program at the frame
// rates phones run at, and with frames of uneven length: each must finish where it finishes at
// 60 Hz, with the same settings file. A room that counts frames instead of time, or a physics
// step a short hold misses at another rate, shows up here as a script that fails or a room left
// unfinished.
#include <gtest/gtest.h>

#include <future>
#include <ostream>
#include <string>

#include "tests/support/headless_run.h"

namespace {

struct Walkthrough {
    const char* script;    // under content/walkthroughs/
    const char* scene;     // where it starts (empty: the splash)
    const char* settings;  // the settings file at the start
};

const Walkthrough kWalkthroughs[] = {
    {"house.play", "", "{}"},
    {"shell.play", "", "{}"},
    {"kitchen.play", "Kitchen", "{}"},
    {"kitchen_return.play", "Kitchen", "{}"},
    {"bedroom.play", "Bedroom", R"({"Bedroom": 1})"},
    {"bedroom_return.play", "Bedroom", R"({"Bedroom": 1})"},
    {"living.play", "LivingRoom", "{}"},
    {"living_return.play", "LivingRoom", R"({"Living": 2})"},
    {"washroom.play", "Bathroom", R"({"Bath": 3})"},
    {"washroom_return.play", "Bathroom", R"({"Bath": 3})"},
    {"garage.play", "Garage", "{}"},
    {"garage_return.play", "Garage", R"({"Garage": 4})"},
    {"garden.play", "Garden", "{}"},
};

struct Rate {
    const char* name;
    const char* frames;
    int seed;  // the reference at 60 Hz plays with the same seed: only the frames differ
};

const Rate kRates[] = {
    {"Hz8", "--hz 8", 1},  // frames longer than the game's longest step, as at a hitch
    {"Hz30", "--hz 30", 1},
    {"Hz120", "--hz 120", 1},
    {"Hz144", "--hz 144", 1},
    {"Jitter50", "--jitter 0.5", 1},
    {"Hz30Jitter50", "--hz 30 --jitter 0.5", 2},
    {"Hz144Jitter50", "--hz 144 --jitter 0.5", 3},
};

void PrintTo(const Walkthrough& w, std::ostream* os) { *os << w.script; }
void PrintTo(const Rate& r, std::ostream* os) { *os << r.frames << " --seed " << r.seed; }

using Case = std::tuple<Walkthrough, Rate>;

class WalkthroughRates : public ::testing::TestWithParam<Case> {};

test::HeadlessRun play(const Walkthrough& w, const std::string& options) {
    std::string extra = options;
    if (*w.scene) extra += std::string(" --scene ") + w.scene;
    return test::playHeadless(test::contentDir(), test::contentDir() / "walkthroughs" / w.script, extra,
                              nlohmann::json::parse(w.settings));
}

}  // namespace

TEST_P(WalkthroughRates, FinishesAsAt60Hz) {
    const auto& [walkthrough, rate] = GetParam();
    const std::string seed = "--seed " + std::to_string(rate.seed);
    auto reference = std::async(std::launch::async, [&] { return play(walkthrough, seed); });
    test::HeadlessRun run = play(walkthrough, seed + " " + rate.frames);
    test::HeadlessRun at60 = reference.get();
    ASSERT_EQ(at60.code, 0) << at60.command;
    ASSERT_EQ(run.code, 0) << run.command;
    ASSERT_TRUE(run.dump.is_object()) << "no dump: " << run.command;
    EXPECT_EQ(run.dump["scene"], at60.dump["scene"]);
    EXPECT_EQ(run.settings, at60.settings) << "the settings file";
}

INSTANTIATE_TEST_SUITE_P(Rooms, WalkthroughRates,
                         ::testing::Combine(::testing::ValuesIn(kWalkthroughs), ::testing::ValuesIn(kRates)),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param).script;
                             name = name.substr(0, name.find('.'));
                             return name + "_" + std::get<1>(info.param).name;
                         });
