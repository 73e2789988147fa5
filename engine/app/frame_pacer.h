// Frame pacing for a window. A window should present at most once per refresh of its display:
// with vsync honoured the present itself waits for the display, but a virtual display and some
// drivers ignore it and return at once, and then the loop would draw as fast as the machine
// allows. The pacer watches the presents; unless they are pacing the frames themselves it hands
// back the rest of the frame to wait out, keeping frames on a fixed schedule so that short waits
// and late wake-ups even out instead of drifting.
//
// It is plain arithmetic on seconds of a monotonic clock, so the loop chooses the clock and the
// way of waiting (a sleep, never a spin).
#pragma once

namespace eng {

class FramePacer {
public:
    // `refreshHz` as the display reports it; 0 or nonsense (some drivers) means 60.
    explicit FramePacer(double refreshHz);

    // After a present that took `presentSeconds`, ending at time `now`: how long to wait before
    // the next frame starts (0 when the frame is already late or vsync does the waiting).
    double afterPresent(double presentSeconds, double now);

    double period() const { return period_; }
    // Presents wait for the display, so the pacer leaves the waiting to them.
    bool vsyncInEffect() const { return vsync_; }
    // The smoothed time a present takes, in seconds.
    double presentAverage() const { return presentAverage_; }

private:
    double period_;
    double presentAverage_ = 0;  // smoothed over the last few dozen frames
    double due_ = 0;             // when the frame just presented was due to start
    double lastPresent_ = 0;     // when the previous present ended
    int presents_ = 0;           // counted up to the first judgement only
    int quickFrames_ = 0;        // frames in a row that came quicker than vsync would allow
    bool vsync_ = false;
    bool vsyncDisproved_ = false;
};

}  // namespace eng
