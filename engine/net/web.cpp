#include "engine/net/web.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/platform.h"
#include "engine/core/scene_tree.h"

namespace eng {

struct Web::Workers {
    struct Worker {
        std::shared_ptr<WebRequest> request;
        std::thread thread;
    };
    std::list<Worker> running;

    // Joins the workers whose request is done, so threads do not pile up over a long game.
    void reap() {
        for (auto it = running.begin(); it != running.end();) {
            if (it->request->done()) {
                // The wait is short, as done_ is the last thing a worker stores. Erasing a thread
                // that is still joinable would end the program.
                it->thread.join();
                it = running.erase(it);
            } else {
                ++it;
            }
        }
    }
    // All flags are set before the first join, so transfers wind down side by side instead of one
    // wait after another. Only a transfer looks at the flag; a picture being decoded is finished
    // first.
    void cancelAndJoin() {
        for (auto& w : running) w.request->cancelled_ = true;
        for (auto& w : running) w.thread.join();
        running.clear();
    }
};

namespace {

// What a picture's header says, read before anything is decoded: a header may claim any size,
// and the decoder would set aside memory for all of it.
struct PictureHeader {
    const char* type = nullptr;  // as SDL_image names it
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

std::uint32_t bigEndian(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}
std::uint32_t littleEndian16(const std::string& b, std::size_t at) {
    return static_cast<unsigned char>(b[at]) | static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}

std::optional<PictureHeader> pngHeader(const std::string& b) {
    if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || b.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    return PictureHeader{"PNG", bigEndian(b, 16, 4), bigEndian(b, 20, 4)};
}

// The size is in the first frame header (SOFn), after any number of other segments.
std::optional<PictureHeader> jpegHeader(const std::string& b) {
    if (b.size() < 4 || b.compare(0, 2, "\xff\xd8") != 0) return std::nullopt;
    for (std::size_t i = 2; i + 4 <= b.size();) {
        if (static_cast<unsigned char>(b[i]) != 0xff) return std::nullopt;
        const auto marker = static_cast<unsigned char>(b[i + 1]);
        if (marker == 0xff) { ++i; continue; }  // fill byte
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) { i += 2; continue; }  // no length
        if (marker == 0xd9 || marker == 0xda) return std::nullopt;  // the end, or data, before any frame
        const std::uint32_t length = bigEndian(b, i + 2, 2);
        if (length < 2) return std::nullopt;
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            if (i + 9 > b.size()) return std::nullopt;
            return PictureHeader{"JPG", bigEndian(b, i + 7, 2), bigEndian(b, i + 5, 2)};
        }
        i += 2 + length;
    }
    return std::nullopt;
}

// A GIF's frame may be larger than its screen, and the frame is what gets decoded: both count.
std::optional<PictureHeader> gifHeader(const std::string& b) {
    if (b.size() < 13 || (b.compare(0, 6, "GIF87a") != 0 && b.compare(0, 6, "GIF89a") != 0)) return std::nullopt;
    PictureHeader header{"GIF", littleEndian16(b, 6), littleEndian16(b, 8)};
    const auto flags = static_cast<unsigned char>(b[10]);
    std::size_t i = 13 + ((flags & 0x80) ? 3u << ((flags & 7) + 1) : 0u);
    while (i < b.size()) {
        const auto block = static_cast<unsigned char>(b[i]);
        if (block == 0x2c) {  // the first frame
            if (i + 9 > b.size()) return std::nullopt;
            header.width = std::max(header.width, littleEndian16(b, i + 5));
            header.height = std::max(header.height, littleEndian16(b, i + 7));
            return header;
        }
        if (block != 0x21 || i + 2 >= b.size()) return std::nullopt;  // only extensions come before it
        for (i += 2; i < b.size() && b[i] != 0; i += 1 + static_cast<unsigned char>(b[i])) {}
        ++i;  // the extension's closing empty block
    }
    return std::nullopt;
}

}  // namespace

std::shared_ptr<Texture> decodePicture(const std::string& bytes, int maxSide, std::string& error) {
    std::optional<PictureHeader> header = pngHeader(bytes);
    if (!header) header = jpegHeader(bytes);
    if (!header) header = gifHeader(bytes);
    if (!header) {
        error = "not a picture: not a whole PNG, JPEG or GIF header";
        return nullptr;
    }
    const auto side = static_cast<std::uint32_t>(maxSide);
    if (header->width == 0 || header->height == 0 || header->width > side || header->height > side) {
        error = "picture of " + std::to_string(header->width) + "x" + std::to_string(header->height) + " is too large";
        return nullptr;
    }
    // Decoded as the type its header was read as, so no other decoder sees these bytes.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_LoadTyped_RW(rw, 1, header->type) : nullptr;
    if (!loaded) {
        error = std::string("not a picture: ") + IMG_GetError();
        return nullptr;
    }
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > maxSide || loaded->h > maxSide) {
        error = "picture of " + std::to_string(loaded->w) + "x" + std::to_string(loaded->h) + " is too large";
        SDL_FreeSurface(loaded);
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = std::string("picture would not convert: ") + SDL_GetError();
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->width = rgba->w;
    texture->height = rgba->h;
    texture->rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(pixels + static_cast<std::size_t>(y) * rgba->pitch, rgba->w * 4,
                    texture->rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    SDL_FreeSurface(rgba);
    return texture;
}

void Web::fetch(WebRequest& r, const WebLimits& limits) {
    transfer(r, limits);
    const bool image = r.kind_ == WebRequest::Kind::Image;
    // The body of an error answer, such as a 404 page, stays as text and image_ stays null.
    if (image && r.status_ >= 200 && r.status_ < 300 && r.outcome_ == WebRequest::Outcome::Answered) {
        // A failed decode leaves the outcome and status alone, so succeeded() is still true; only
        // image() and error() tell.
        r.image_ = decodePicture(r.body_, limits.maxImageSide, r.error_);
        r.body_.clear();  // the pixels are what is kept
    }
}

Web::Web(SceneTree& tree) : tree_(tree), workers_(std::make_unique<Workers>()) {}

Web::~Web() { workers_->cancelAndJoin(); }

std::shared_ptr<WebRequest> Web::getText(const std::string& url) { return start(WebRequest::Kind::Text, url); }
std::shared_ptr<WebRequest> Web::getImage(const std::string& url) { return start(WebRequest::Kind::Image, url); }

std::shared_ptr<WebRequest> Web::start(WebRequest::Kind kind, const std::string& url) {
    workers_->reap();
    auto request = std::make_shared<WebRequest>(kind, url);
    auto failNow = [&](std::string why) {
        request->error_ = std::move(why);
        request->outcome_ = WebRequest::Outcome::TransportFailed;
        request->done_.store(true, std::memory_order_release);
        return request;
    };
    if (!online_) return failNow("offline");
    if (!isWebAddress(url)) return failNow("not an http or https address");
    // At the first transfer, on this thread, not before: starting the library's encryption
    // costs a few megabytes that a game played offline never needs.
    static std::once_flag started;
    std::call_once(started, startTransfers);
    const WebLimits limits = limits_;
    if constexpr (!kHasThreads) {
        fetch(*request, limits);
        request->done_.store(true, std::memory_order_release);
        return request;
    }
    workers_->running.push_back({request, std::thread([request, limits] {
                                     fetch(*request, limits);
                                     // SDL keeps an error text per thread; this thread is not
                                     // SDL's, so its storage is freed here or never.
                                     SDL_TLSCleanup();
                                     request->done_.store(true, std::memory_order_release);
                                 })});
    return request;
}

bool Web::isWebAddress(const std::string& address) {
    if (address.size() > 2048) return false;
    std::string lower;
    for (char c : address.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::size_t hostStart = 0;
    if (lower.rfind("http://", 0) == 0) hostStart = 7;
    else if (lower.rfind("https://", 0) == 0) hostStart = 8;
    else return false;
    if (address.size() <= hostStart || address[hostStart] == '/') return false;
    return std::none_of(address.begin(), address.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

bool Web::openAddress(const std::string& address) {
    if (!isWebAddress(address)) {
        tree_.log().line("address not opened, not an http or https address: \"" + address + "\"");
        return false;
    }
    // The result says that the address was acceptable, not that anything opened: it is true
    // without an opener too.
    if (opener_) opener_(address);
    else tree_.log().line("address not opened, no opener: " + address);
    return true;
}

}  // namespace eng
