// A child of five cannot read: outside the grown-ups' places (the parental gate, the grown-ups'
// corner) and the ads debug scene, no scene shows words.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

// The name must match whole, so a place under another name is searched for words like everything
// else.
bool grownUpsPlace(const std::string& name) { return name == "ParentalGate" || name == "GrownUpsCorner"; }

// Walks the tree depth first and adds one "path: text" entry for each non-empty Text, whether or
// not its object is active. The early return at a grown-ups' place leaves out its whole subtree,
// not just the object itself. Objects without components or children count as having empty lists.
void wordsIn(const Json& object, const std::string& path, std::vector<std::string>& found) {
    const std::string name = object.value("name", "");
    if (grownUpsPlace(name)) return;
    const std::string here = path.empty() ? name : path + "/" + name;
    for (const Json& c : object.value("components", Json::array()))
        if (c.value("type", "") == "Text" && !c.value("text", "").empty()) found.push_back(here + ": " + c["text"].get<std::string>());
    for (const Json& child : object.value("children", Json::array())) wordsIn(child, here, found);
}

}  // namespace

TEST(ChildTexts, NoSceneSpeaksInWordsOutsideTheGrownUpsPlaces) {
    const std::string content = TH_CONTENT_DIR;
    Json list = Json::parse(std::ifstream(content + "/scenes/scenes.json"));
    for (const Json& scene : list["scenes"]) {
        const std::string name = scene.get<std::string>();
        if (name == "AdsDebug") continue;
        Json file = Json::parse(std::ifstream(content + "/scenes/" + name + ".json"));
        std::vector<std::string> found;
        for (const Json& root : file["objects"]) wordsIn(root, "", found);
        // The message is built when the expectation fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(found.empty()) << name << " shows words: " << found.front();
    }
}
