#include "engine/net/web.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <list>
#include <mutex>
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
                it->thread.join();
                it = running.erase(it);
            } else {
                ++it;
            }
        }
    }
    void cancelAndJoin() {
        for (auto& w : running) w.request->cancelled_ = true;
        for (auto& w : running) w.thread.join();
        running.clear();
    }
};

std::shared_ptr<Texture> decodePicture(const std::string& bytes, int maxSide, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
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
    if (image && r.status_ >= 200 && r.status_ < 300 && r.outcome_ == WebRequest::Outcome::Answered) {
        r.image_ = decodePicture(r.body_, limits.maxImageSide, r.error_);
        r.body_.clear();  // the pixels are what is kept
    }
}

Web::Web(SceneTree& tree) : tree_(tree), workers_(std::make_unique<Workers>()) {
    static std::once_flag started;
    std::call_once(started, startTransfers);
}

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
    if (opener_) opener_(address);
    else tree_.log().line("address not opened, no opener: " + address);
    return true;
}

}  // namespace eng
