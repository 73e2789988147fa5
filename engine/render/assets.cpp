// Sprite lookup by name. A sprite's size comes from its PNG header (the IHDR chunk that every
// PNG starts with), read when the sprite is first asked for; the pixels are left for the
// renderer, which decodes them on first draw. Lookups are cached, misses included, so a
// missing picture is reported once.
#include "engine/render/assets.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <unordered_set>
#include <utility>

#include "engine/core/scene_tree.h"

namespace eng {

struct Assets::Impl {
    std::map<std::string, std::unique_ptr<Sprite>> sprites;  // nullptr: no such picture
    std::vector<const Sprite*> asked;
    std::unordered_set<const Sprite*> askedOnce;
    void ask(const Sprite* sprite) {
        if (sprite && askedOnce.insert(sprite).second) asked.push_back(sprite);
    }
};

Assets::Assets(SceneTree& world) : world_(world), impl_(std::make_unique<Impl>()) {}
Assets::~Assets() = default;

std::string Assets::spritePath(const std::string& name) const {
    return world_.contentDir() + "/build/art/" + name + ".png";
}

namespace {
// Width and height from a PNG's header; false when the file is missing or not a PNG.
bool readPngSize(const std::string& path, int& width, int& height) {
    std::ifstream file(path, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!file.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (head[i] != kSignature[i]) return false;
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return false;
    auto be32 = [&](int at) {
        return (std::uint32_t(head[at]) << 24) | (std::uint32_t(head[at + 1]) << 16) |
               (std::uint32_t(head[at + 2]) << 8) | std::uint32_t(head[at + 3]);
    };
    std::uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > 1u << 15 || h > 1u << 15) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}
}  // namespace

bool Assets::spriteExists(const std::string& name) const {
    int w = 0, h = 0;
    return !name.empty() && readPngSize(spritePath(name), w, h);
}

std::vector<const Sprite*> Assets::takeAsked() {
    impl_->askedOnce.clear();
    return std::exchange(impl_->asked, {});
}

const Sprite* Assets::sprite(const std::string& name) {
    auto found = impl_->sprites.find(name);
    if (found != impl_->sprites.end()) {
        impl_->ask(found->second.get());
        return found->second.get();
    }
    auto& slot = impl_->sprites[name];
    int w = 0, h = 0;
    if (name.empty() || !readPngSize(spritePath(name), w, h)) {
        world_.log().line("sprite \"" + name + "\": no readable PNG at " + spritePath(name));
        return nullptr;
    }
    slot = std::make_unique<Sprite>();
    slot->name = name;
    slot->width = w;
    slot->height = h;
    impl_->ask(slot.get());
    return slot.get();
}

}  // namespace eng
