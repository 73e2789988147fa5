// Checks on a state dump that every room's walkthrough test can run: one hint hand at a time,
// and the one shown fully on the screen (hints carry "hint": {"shown", "screen": [x0, y0, x1,
// y1]} in the dump, see game/shell/child_play.h).
#pragma once
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace test {

struct ShownHint {
    std::string path;
    std::vector<double> screen;  // x0, y0, x1, y1 in screen pixels
};

inline std::vector<ShownHint> shownHints(const nlohmann::json& dump) {
    std::vector<ShownHint> out;
    if (!dump.contains("objects")) return out;
    for (const auto& object : dump["objects"]) {
        if (!object.contains("hint") || !object["hint"].value("shown", false)) continue;
        ShownHint h{object.value("path", ""), {}};
        if (object["hint"].contains("screen")) h.screen = object["hint"]["screen"].get<std::vector<double>>();
        out.push_back(std::move(h));
    }
    return out;
}

// Every breach in one dump: more than one hand, a hand not fully on a width x height screen.
inline std::vector<std::string> childPlayProblems(const nlohmann::json& dump, double width = 1280, double height = 720) {
    std::vector<std::string> problems;
    auto shown = shownHints(dump);
    if (shown.size() > 1) {
        std::string all;
        for (auto& h : shown) all += " " + h.path;
        problems.push_back(std::to_string(shown.size()) + " hints shown at once:" + all);
    }
    for (auto& h : shown) {
        if (h.screen.size() != 4) {
            problems.push_back(h.path + ": shown without a place on screen");
            continue;
        }
        if (h.screen[0] < 0 || h.screen[1] < 0 || h.screen[2] > width || h.screen[3] > height)
            problems.push_back(h.path + ": not fully on screen (" + std::to_string(h.screen[0]) + ", " +
                               std::to_string(h.screen[1]) + ") - (" + std::to_string(h.screen[2]) + ", " +
                               std::to_string(h.screen[3]) + ")");
    }
    return problems;
}

// Exactly one hand, fully on screen; `when` names the moment in failure messages.
inline void expectOneHintOnScreen(const nlohmann::json& dump, const std::string& when) {
    EXPECT_EQ(shownHints(dump).size(), 1u) << when << ": expected exactly one hint shown";
    for (const auto& problem : childPlayProblems(dump)) ADD_FAILURE() << when << ": " << problem;
}

// Rubbish that went into a bin and still draws: with the bin gone, a child sees a speck left on
// the floor that nothing picks up. A binned item has lost its collider; it may stay in the scene
// as long as it draws nothing.
inline std::vector<std::string> binnedLeftovers(const nlohmann::json& dump, const std::string& tag = "DustbinWork") {
    std::vector<std::string> left;
    if (!dump.contains("objects")) return left;
    for (const auto& object : dump["objects"]) {
        if (object.value("tag", "") != tag || !object.value("activeInHierarchy", false)) continue;
        if (object.contains("colliderScreen") || !object.contains("screen") || !object["screen"].is_array()) continue;
        auto r = object["screen"].get<std::vector<double>>();
        if (r[2] - r[0] >= 1 || r[3] - r[1] >= 1)
            left.push_back(object.value("path", "") + " (" + std::to_string(r[2] - r[0]) + " x " +
                           std::to_string(r[3] - r[1]) + " px)");
    }
    return left;
}

}  // namespace test
