// The browser build has no transfer library: every request fails at once, as offline ones do,
// and the game goes on without what it asked for.
#include "engine/net/web.h"

namespace eng {

void Web::startTransfers() {}

void Web::transfer(WebRequest& r, const WebLimits&) {
    r.error_ = "no web requests in the browser";
    r.outcome_ = WebRequest::Outcome::TransportFailed;
}

}  // namespace eng
