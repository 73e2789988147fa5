/*
 * Fills one table of cross-promotion entries over the web and lets tiles draw and open them. The
 * manager's coroutines and each tile's own downloads write into the same `_links` slots, so
 * whichever answer arrives first serves later readers. Every answer passes through the refusal
 * helpers before anything is stored, and a refused one leaves the old value in place. Tiles reach
 * the table through `cpManager::instance`, so a manager must have awoken before a tile starts. A
 * tap goes from the entry's address through the parental gate to the browser.
 */
#include "game/ads/cross_promo.h"


#include "engine/core/numbers.h"
#include "engine/core/registry.h"
#include "engine/core/version.h"
#include "engine/net/web.h"
#include "engine/render/graphic.h"
#include "engine/ui/canvas.h"
#include "game/lists.h"
#include "game/register.h"
#include "game/shell/parental_gate.h"

namespace game {

cpManager* cpManager::instance = nullptr;

namespace {

// Text of nothing but blanks gives an empty string. For " 2.5\n" `first` is 1 and `last` is 3, so
// three characters from index 1 are kept: "2.5".
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Why an answer brings nothing to keep: no answer, or an error status (whose body is a page
// about the error, not what was asked for); "" for a 2xx answer.
std::string refusal(const eng::WebRequest& answer) {
    if (!answer.answered()) return answer.error();
    if (!answer.succeeded()) return "status " + std::to_string(answer.status());
    return "";
}

// The address an answer carries, or "" (with the reason in `why`) when it carries none we may
// open: an error status, or a body that is not an http or https address.
std::string linkFrom(const eng::WebRequest& answer, std::string& why) {
    // `why` is overwritten on each call, so it ends up empty when an address is returned.
    why = refusal(answer);
    if (!why.empty()) return "";
    // The body is trimmed before the test, so a line break at the end of the answer never becomes
    // part of the stored address.
    std::string address = trimmed(answer.body());
    if (!eng::Web::isWebAddress(address)) {
        why = "not an http or https address";
        return "";
    }
    return address;
}

std::string pictureRefusal(const eng::WebRequest& answer) {
    const std::string why = refusal(answer);
    return why.empty() ? answer.error() : why;  // a 2xx picture that did not decode
}

}  // namespace

// Blank text returns before `out` is touched, so a field passed in keeps its earlier value.
bool parseVersionNumber(const std::string& text, float& out) {
    const std::string t = trimmed(text);
    if (t.empty()) return false;
    return eng::parseDecimal(t, out);
}

// ---- the manager ----

void cpManager::awake() {
    world().dontDestroyOnLoad(gameObject());
    // A duplicate destroys its whole game object, not just this component, and leaves `instance`
    // pointing at the first manager.
    if (instance && instance != this) {
        world().destroy(gameObject());
        return;
    }
    instance = this;
}

void cpManager::onDestroy() {
    // The check matters for duplicates: their destruction must not clear the pointer to the
    // manager still in use.
    if (instance == this) instance = nullptr;
}

void cpManager::start() {
    if (instance != this) return;  // a second manager, on its way out
    startCoroutine(GetTexture());
    startCoroutine(GetText());
    // The pictures and links download either way. The flag guards both status requests and the
    // parsing of `versionID`, which otherwise keeps the value set in the scene.
    if (!isAdBackendCall) return;
    startCoroutine(checkAdsStatus());
    startCoroutine(checkBannerAds());
    if (!parseVersionNumber(eng::kApplicationVersion, versionID))
        world().log().line(std::string("cpManager: the version \"") + eng::kApplicationVersion + "\" is not a number");
}

eng::Routine cpManager::GetTexture() {
    eng::Web& web = world().service<eng::Web>();
    // The slot is found by index again after each wait, and no reference to it is held across
    // `co_await`. A failed picture is logged and the loop goes on to the next entry.
    for (std::size_t i = 0; i < _links.size(); ++i) {
        auto answer = web.getImage(_links[i].ImageUrl);
        co_await eng::WaitFor(answer);
        if (answer->image())
            _links[i].CpTexture = answer->image();
        else
            world().log().line("cpManager: picture " + std::to_string(i) + " not kept: " + pictureRefusal(*answer));
    }
}

eng::Routine cpManager::GetText() {
    eng::Web& web = world().service<eng::Web>();
    for (std::size_t i = 0; i < _links.size(); ++i) {
        auto answer = web.getText(_links[i].TextUrl);
        co_await eng::WaitFor(answer);
        // Without an answer the entry is skipped silently; an error status goes on to `linkFrom`
        // and is logged with its reason.
        if (!answer->answered()) continue;
        world().log().line(answer->body());
        std::string why;
        std::string address = linkFrom(*answer, why);
        // A refused answer leaves `Link` as it was, including an address the scene supplied.
        if (address.empty())
            world().log().line("cpManager: link " + std::to_string(i) + " not kept: " + why);
        else
            _links[i].Link = address;
    }
}

eng::Routine cpManager::checkAdsStatus() {
    auto answer = world().service<eng::Web>().getText(AdsStatusLink);
    co_await eng::WaitFor(answer);
    if (std::string why = refusal(*answer); !why.empty()) {
        world().log().line("cpManager: the ads status not kept: " + why);
        co_return;
    }
    world().log().line(answer->body());
    // The text is kept exactly as received, even when it is not a number; `parseVersionNumber`
    // trims its own copy.
    getAdsStatus = answer->body();
    if (!parseVersionNumber(getAdsStatus, AdsVersionID))
        world().log().line("cpManager: the ads status \"" + getAdsStatus + "\" is not a number");
}

eng::Routine cpManager::checkBannerAds() {
    auto answer = world().service<eng::Web>().getText(bannerAdLink);
    co_await eng::WaitFor(answer);
    if (std::string why = refusal(*answer); !why.empty()) {
        world().log().line("cpManager: the banner status not kept: " + why);
        co_return;
    }
    world().log().line(answer->body());
    getBannerStatus = answer->body();
}

// ---- a tile ----

Links* LoadCp::entry() {
    if (!cpManager::instance) {
        world().log().line("LoadCp on \"" + gameObject().path() + "\": no cpManager");
        return nullptr;
    }
    // The pointer leads into the manager's vector, so it is good only until the table changes or
    // the manager goes. Coroutines call this again after a wait. The cast is sound because
    // `_links` itself is not const.
    const Links* slot = listSlot(*this, cpManager::instance->_links, CpID, "cpManager._links");
    return const_cast<Links*>(slot);
}

void LoadCp::show(std::shared_ptr<eng::Texture> picture) {
    if (!YourRawImage) return;
    // The image receives only a raw pointer, so `shown_` must own the texture for as long as it is
    // drawn, even if the table's slot is replaced.
    shown_ = std::move(picture);
    YourRawImage->texture = shown_.get();
    YourRawImage->setEnabled(true);
    if (auto* button = YourRawImage->gameObject().getComponent<eng::Button>()) button->interactable = true;
    if (YourRawImage->gameObject().childCount() > 0) YourRawImage->gameObject().child(0)->setActive(true);
}

void LoadCp::start() {
    // Hidden until `show` runs, so a tile without an entry or a picture draws nothing.
    if (YourRawImage) YourRawImage->setEnabled(false);
    Links* e = entry();
    if (!e) return;
    // The table is read once, here. A picture the manager stores later is not noticed, which is
    // why the tile starts a download of its own.
    if (e->CpTexture) show(e->CpTexture);
    else startCoroutine(GetTextureOnline());
    if (!e->Link.empty()) link = e->Link;
    else startCoroutine(GetTextOnline());
}

eng::Routine LoadCp::GetTextureOnline() {
    Links* e = entry();
    if (!e) co_return;
    auto answer = world().service<eng::Web>().getImage(e->ImageUrl);
    co_await eng::WaitFor(answer);
    if (!answer->image()) {
        world().log().line("LoadCp: picture " + std::to_string(CpID) + " not kept: " + pictureRefusal(*answer));
        co_return;
    }
    // The wait may outlast the manager or its table, so the old pointer is not reused. The tile
    // still shows its picture when the entry has gone.
    if ((e = entry())) e->CpTexture = answer->image();
    show(answer->image());
}

eng::Routine LoadCp::GetTextOnline() {
    Links* e = entry();
    if (!e) co_return;
    auto answer = world().service<eng::Web>().getText(e->TextUrl);
    co_await eng::WaitFor(answer);
    if (!answer->answered()) co_return;
    world().log().line(answer->body());
    std::string why;
    std::string address = linkFrom(*answer, why);
    if (address.empty()) {
        world().log().line("LoadCp: link " + std::to_string(CpID) + " not kept: " + why);
        co_return;
    }
    if ((e = entry())) e->Link = address;
}

void LoadCp::OpenLink() {
    Links* e = entry();
    // Copied, because the gate may answer long after the entry has changed or gone.
    const std::string address = e ? e->Link : "";
    world().log().line("link is " + address);
    // Tested again at the tap because `Link` can also come straight from scene data, which is read
    // without an address check.
    if (!eng::Web::isWebAddress(address)) {
        world().log().line("LoadCp: nothing to open yet");
        return;
    }
    if (!ParentalGate::instance) {
        world().log().line("LoadCp: no parental gate in this scene; the link stays closed");
        return;
    }
    eng::SceneTree& tree = world();
    // The callback captures the tree and the address but not `this`, so it does not depend on the
    // tile still existing when the gate is passed.
    ParentalGate::instance->ask([&tree, address] { tree.service<eng::Web>().openAddress(address); });
}

void ShowWithPictures::update() {
    if (!Target) return;
    // Stays false without a manager, which hides the target. One picture among several entries is
    // enough to show it, whether the manager or a tile stored it.
    bool any = false;
    if (cpManager::instance)
        for (const Links& entry : cpManager::instance->_links) any = any || entry.CpTexture != nullptr;
    if (Target->activeSelf() != any) Target->setActive(any);
}

// ---- registration ----

}  // namespace game

namespace eng {
// An entry of the table as the scene names it: {"name", "TextUrl", "ImageUrl", "Link"}.
template <> struct FieldCodec<game::Links> {
    static constexpr const char* kind = "cross-promotion entry {\"name\", \"TextUrl\", \"ImageUrl\", \"Link\"}";
    // Reports every bad key instead of stopping at the first. Absent keys are accepted, since
    // `read` gives them empty strings.
    static void check(const Json& v, CheckContext& c) {
        if (!v.is_object()) { c.error(std::string("expected ") + kind); return; }
        for (auto& [key, value] : v.items()) {
            if (key != "name" && key != "TextUrl" && key != "ImageUrl" && key != "Link")
                c.error("unknown key \"" + key + "\" in a cross-promotion entry");
            else if (!value.is_string())
                c.error("\"" + key + "\" of a cross-promotion entry must be a string");
        }
    }
    // `CpTexture` is not a scene key; it is filled only by a download.
    static void read(game::Links& out, const Json& v, ReadContext&) {
        out.name = v.value("name", "");
        out.TextUrl = v.value("TextUrl", "");
        out.ImageUrl = v.value("ImageUrl", "");
        out.Link = v.value("Link", "");
    }
};
}  // namespace eng

namespace game {

void registerCrossPromoTypes(eng::TypeRegistry& types) {
    types.add<cpManager>("cpManager")
        .field("_links", &cpManager::_links)
        .field("isAdBackendCall", &cpManager::isAdBackendCall)
        .field("AdsStatusLink", &cpManager::AdsStatusLink)
        .field("getAdsStatus", &cpManager::getAdsStatus)
        .field("bannerAdLink", &cpManager::bannerAdLink)
        .field("getBannerStatus", &cpManager::getBannerStatus)
        .field("AdsVersionID", &cpManager::AdsVersionID)
        .field("versionID", &cpManager::versionID);
    types.add<LoadCp>("LoadCp")
        .field("CpID", &LoadCp::CpID)
        .field("YourRawImage", &LoadCp::YourRawImage)
        .field("link", &LoadCp::link)
        .method("OpenLink", &LoadCp::OpenLink);
    types.add<ShowWithPictures>("ShowWithPictures").referencesRequired().field("Target", &ShowWithPictures::Target);
    // Tiles open links only through the gate, so its type is registered along with theirs.
    registerParentalGate(types);
}

}  // namespace game
