// Web requests: GET of a text or of an image, run off the game's thread with libcurl and waited
// for by a routine (`co_await WaitFor(request)`); the answer is read on the game's thread once
// the request is done.
//
//   auto request = world().service<eng::Web>().getImage(url);
//   co_await eng::WaitFor(request);
//   if (request->succeeded() && request->image()) ...
//
// Every request is bounded: only http and https addresses, a few redirects (http and https
// only), a connect and a total timeout, and a cap on the body (larger answers fail as a
// transport failure). Nothing about the player is sent: no cookies, no referrer, a plain agent
// name. An outcome tells a transport failure (no connection, timeout, too large, refused
// address) from an answer, and an answer carries its HTTP status, so callers can tell a 404
// page from the text they asked for. A picture is a PNG, a JPEG or a GIF whose size is read
// from its header and refused there (past maxImageSide either way) before any decoding, so a
// small file that claims a huge picture costs nothing.
//
// Threads: one short-lived worker per request (where there are no threads, the browser build's,
// a request is made and failed at once, as it has no transfer library); the Web joins finished workers as it goes and
// cancels and joins the rest when it is destroyed. Offline (the default headless, so runs stay
// the same every time), every request fails at once without touching the network.
//
// Opening an address (a browser for a link) goes through an opener set by the program: SDL's
// URL opener in a window, a log line headless. Only http and https addresses are handed to it.
#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "engine/render/graphic.h"

namespace eng {

class SceneTree;

struct WebLimits {
    long connectSeconds = 5;
    long totalSeconds = 10;
    int maxRedirects = 3;
    std::size_t maxTextBytes = 64 * 1024;
    std::size_t maxImageBytes = 4 * 1024 * 1024;
    int maxImageSide = 2048;  // pixels, either way
};

// A PNG or JPEG held in `bytes`, as pixels; nullptr with the reason when it is not a picture or
// is larger than maxSide on a side.
std::shared_ptr<Texture> decodePicture(const std::string& bytes, int maxSide, std::string& error);

class WebRequest : public AsyncOperation {
public:
    enum class Kind { Text, Image };
    enum class Outcome { Pending, TransportFailed, Answered };

    WebRequest(Kind kind, std::string url) : kind_(kind), url_(std::move(url)) {}

    bool done() const override { return done_.load(std::memory_order_acquire); }

    // Read these once done() is true.
    Outcome outcome() const { return done() ? outcome_ : Outcome::Pending; }
    bool answered() const { return outcome() == Outcome::Answered; }
    long status() const { return status_; }  // the HTTP status of an answer, else 0
    // Answered with a 2xx status.
    bool succeeded() const { return answered() && status_ >= 200 && status_ < 300; }
    const std::string& body() const { return body_; }
    // An image request that succeeded with a picture that decoded; nullptr otherwise.
    std::shared_ptr<Texture> image() const { return image_; }
    // Why it failed in transport, or why a successful answer's picture did not decode.
    const std::string& error() const { return error_; }
    const std::string& url() const { return url_; }
    Kind kind() const { return kind_; }

private:
    friend class Web;
    Kind kind_;
    std::string url_;
    std::atomic<bool> done_{false};
    std::atomic<bool> cancelled_{false};
    Outcome outcome_ = Outcome::Pending;
    long status_ = 0;
    std::string body_;
    std::shared_ptr<Texture> image_;
    std::string error_;
};

class Web {
public:
    explicit Web(SceneTree& tree);
    ~Web();
    Web(const Web&) = delete;
    Web& operator=(const Web&) = delete;

    std::shared_ptr<WebRequest> getText(const std::string& url);
    std::shared_ptr<WebRequest> getImage(const std::string& url);

    // Offline, every request fails at once ("offline") and nothing leaves the machine.
    void setOnline(bool online) { online_ = online; }
    bool online() const { return online_; }
    WebLimits& limits() { return limits_; }

    // Hands an http or https address to the opener; false (and a log line) for anything else.
    bool openAddress(const std::string& address);
    void setOpener(std::function<void(const std::string&)> opener) { opener_ = std::move(opener); }

    // An absolute http:// or https:// address with a host and no spaces or control characters.
    static bool isWebAddress(const std::string& address);

private:
    std::shared_ptr<WebRequest> start(WebRequest::Kind kind, const std::string& url);
    // Runs on a worker thread: the transfer, then the picture's decoding.
    static void fetch(WebRequest& request, const WebLimits& limits);
    // The transfer alone, from the build's transfer library (web_transfer*.cpp): fills in the
    // outcome, the status, the body or the error.
    static void transfer(WebRequest& request, const WebLimits& limits);
    static void startTransfers();  // once per program, before the first transfer

    struct Workers;
    SceneTree& tree_;
    bool online_ = true;
    WebLimits limits_;
    std::function<void(const std::string&)> opener_;
    std::unique_ptr<Workers> workers_;
};

}  // namespace eng
