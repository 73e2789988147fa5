// Judging vsync: a present that waits for the display takes, on average, a good part of a frame
// (the rest of it after our own work), while one that does not takes a fixed, small time. So
// blocking presents switch the waiting off. Frames that then still come quicker than the display
// could show them prove vsync is not there after all (a slow software present looks blocking):
// waiting comes back, and only presents that block for most of a frame switch it off again.
//
// The schedule moves by whole periods; a frame more than a period late starts a new schedule
// rather than rushing to catch up.
#include "engine/app/frame_pacer.h"

#include <algorithm>

namespace eng {

namespace {
constexpr double kFallbackHz = 60;
constexpr double kSmoothing = 0.1;         // weight of the newest present in the average
constexpr double kBlockingShare = 0.25;    // average present above this share of a period: vsync
constexpr double kSurelyBlockingShare = 0.6;  // the same once vsync has been disproved
constexpr double kQuickShare = 0.8;        // a frame interval below this share: not vsync
constexpr int kQuickFramesToDisprove = 3;
constexpr int kPresentsBeforeJudging = 3;  // the first presents also set the window up
}  // namespace

FramePacer::FramePacer(double refreshHz) {
    double hz = refreshHz >= 20 && refreshHz <= 1000 ? refreshHz : kFallbackHz;
    period_ = 1 / hz;
}

double FramePacer::afterPresent(double presentSeconds, double now) {
    presentSeconds = std::max(0.0, presentSeconds);
    const bool first = presents_ == 0;
    const double interval = now - lastPresent_;
    lastPresent_ = now;
    if (presents_ < kPresentsBeforeJudging) {
        ++presents_;
        presentAverage_ = presentSeconds;
    } else {
        presentAverage_ += (presentSeconds - presentAverage_) * kSmoothing;
        if (vsync_) {
            quickFrames_ = interval < kQuickShare * period_ ? quickFrames_ + 1 : 0;
            if (quickFrames_ >= kQuickFramesToDisprove) {
                vsync_ = false;
                vsyncDisproved_ = true;
                quickFrames_ = 0;
            }
        } else {
            double share = vsyncDisproved_ ? kSurelyBlockingShare : kBlockingShare;
            vsync_ = presentAverage_ > share * period_;
        }
    }

    if (vsync_ || first || now > due_ + 2 * period_) {
        // The display paces us, or there is no schedule to keep: the next frame starts now.
        due_ = now;
        return 0;
    }
    due_ += period_;
    return std::max(0.0, due_ - now);
}

}  // namespace eng
