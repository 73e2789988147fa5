// Web transfers with libcurl, on the request's worker thread.
#include <curl/curl.h>

#include <atomic>
#include <string>

#include "engine/net/web.h"

namespace eng {

namespace {

// Lives on transfer()'s stack for one request; body points at the request's own string.
struct Transfer {
    std::string* body;
    std::size_t cap;
    bool tooLarge = false;
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // Tested before appending, so the body never passes the cap: with 60000 of 65536 bytes held, a
    // piece of 5536 is taken and one of 5537 refused.
    if (t->body->size() + n > t->cap) {
        // libcurl reports the stop as a plain write error; this flag lets transfer() give the real
        // reason.
        t->tooLarge = true;
        return 0;  // stops the transfer
    }
    t->body->append(data, n);
    return n;
}

// Called often while a transfer runs (at least about once a second while it stalls): a
// cancelled request stops here.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero return makes libcurl abort, and transfer() then records a transport failure.
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

}  // namespace

void Web::startTransfers() { curl_global_init(CURL_GLOBAL_DEFAULT); }

// Fills in the result but leaves done_ to start(), since an image still has to be decoded.
void Web::transfer(WebRequest& r, const WebLimits& limits) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error_ = "the web library would not start";
        r.outcome_ = WebRequest::Outcome::TransportFailed;
        return;
    }
    const bool image = r.kind_ == WebRequest::Kind::Image;
    Transfer sink{&r.body_, image ? limits.maxImageBytes : limits.maxTextBytes};
    // libcurl keeps this pointer, so the buffer must outlive the handle's use.
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, r.url_.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, limits.totalSeconds);
    // Refuses early when the server announces a size over the cap; onBody() catches answers that
    // announce none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(sink.cap));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // timeouts without signals: we are on a worker thread
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "TidyHouse");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // Without this libcurl never calls onProgress(), and cancelling would have to wait for the
    // timeout.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &r.cancelled_);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);

    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        // A 404 also arrives here, because HTTP errors are not made transfer errors; the status
        // tells them apart.
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status_);
        r.outcome_ = WebRequest::Outcome::Answered;
    } else {
        r.outcome_ = WebRequest::Outcome::TransportFailed;
        // Drops the part received before the failure, so a cut-off text cannot pass for a whole
        // one.
        r.body_.clear();
        if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            r.error_ = "answer larger than " + std::to_string(sink.cap) + " bytes";
        else
            r.error_ = message[0] ? message : curl_easy_strerror(code);
    }
    curl_easy_cleanup(curl);
}

}  // namespace eng
