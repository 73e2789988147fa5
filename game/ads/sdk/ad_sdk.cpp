/*
 * Holds the pair of installed network pointers and the queue that moves actions onto the game's
 * thread. Queued actions are stamped with the frame last given to setFrame, and RunQueued runs
 * those with an older stamp in the order they were queued, so setFrame has to be called as each
 * frame starts.
 */
#include "game/ads/sdk/ad_sdk.h"

namespace adsdk {

namespace {
// Plain pointers that own nothing: whoever installs a network must clear them before it is
// destroyed.
PrimaryNetwork* installedPrimary = nullptr;
SecondaryNetwork* installedSecondary = nullptr;
}  // namespace

PrimaryNetwork* primaryNetwork() { return installedPrimary; }
SecondaryNetwork* secondaryNetwork() { return installedSecondary; }
void install(PrimaryNetwork* primary, SecondaryNetwork* secondary) {
    installedPrimary = primary;
    installedSecondary = secondary;
}

void MainThreadDispatcher::ExecuteInUpdate(std::function<void()> action) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back({frame_, std::move(action)});
}

void MainThreadDispatcher::setFrame(long long frame) {
    std::lock_guard<std::mutex> lock(mutex_);
    frame_ = frame;
}

void MainThreadDispatcher::RunQueued(long long frame) {
    std::vector<Queued> due;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<Queued> later;
        // Strictly older: in frame 7 an action stamped 6 runs, while one stamped 7 stays queued.
        for (auto& q : queue_) (q.frame < frame ? due : later).push_back(std::move(q));
        queue_ = std::move(later);
    }
    // Outside the lock: an action may queue another, which then waits for the next frame.
    for (auto& q : due) q.action();
}

const char* ratingName(MaxAdContentRating rating) {
    switch (rating) {
        case MaxAdContentRating::G: return "G";
        case MaxAdContentRating::PG: return "PG";
        case MaxAdContentRating::T: return "T";
        case MaxAdContentRating::MA: return "MA";
        case MaxAdContentRating::Unspecified: break;
    }
    return "unspecified";
}

std::size_t MainThreadDispatcher::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

}  // namespace adsdk
