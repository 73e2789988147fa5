// Cross-promotion tiles and the remote status texts.
//
// cpManager (one per game, kept across scenes) holds the table of entries; when it starts it
// downloads every entry's picture and link text, one request at a time, and, when
// isAdBackendCall is set, the ads and banner status texts, which are only kept and logged.
// A LoadCp tile shows its entry's picture once one is known (the manager's, or its own
// download) and opens the entry's link when tapped.
//
// Safe for children: a picture is kept only from a successful answer that decodes; a link only
// from a successful answer that is an http or https address; and a tap opens nothing until a
// grown-up passes the parental gate. Nothing about the player is sent with any request.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace eng {
class RawImage;
struct Texture;
}  // namespace eng

namespace game {

struct Links {
    std::string name;      // a label for the entry; read by nothing
    std::string TextUrl;   // answers with the entry's target address
    std::string ImageUrl;  // the entry's picture
    std::string Link;      // the target address, once it has arrived
    std::shared_ptr<eng::Texture> CpTexture;  // the picture, once it has arrived
};

class cpManager : public eng::Component {
public:
    static cpManager* instance;

    std::vector<Links> _links;
    bool isAdBackendCall = false;
    std::string AdsStatusLink;
    std::string getAdsStatus;
    std::string bannerAdLink;
    std::string getBannerStatus;
    float AdsVersionID = 0;
    float versionID = 0;

    void awake() override;
    void start() override;
    void onDestroy() override;

    eng::Routine GetTexture();
    eng::Routine GetText();
    eng::Routine checkAdsStatus();
    eng::Routine checkBannerAds();
};

class LoadCp : public eng::Component {
public:
    int CpID = 0;
    eng::RawImage* YourRawImage = nullptr;
    std::string link;

    void start() override;
    eng::Routine GetTextureOnline();
    eng::Routine GetTextOnline();
    void OpenLink();

private:
    Links* entry();
    void show(std::shared_ptr<eng::Texture> picture);
    std::shared_ptr<eng::Texture> shown_;  // keeps the picture alive while this tile draws it
};

// Shows `Target` (the button that opens the tiles) only while some entry of the table has its
// picture: with no network the tiles would all stay hidden, an empty panel for a child.
class ShowWithPictures : public eng::Component {
public:
    eng::GameObject* Target = nullptr;

    void update() override;
};

// A status text or version string as a number: "2.5" -> 2.5, a dot as the decimal separator,
// spaces around it allowed. False when it is no number (nothing else is read).
bool parseVersionNumber(const std::string& text, float& out);

}  // namespace game
