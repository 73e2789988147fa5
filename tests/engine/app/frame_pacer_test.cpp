// The frame pacer against simulated displays: a loop that does some work, presents, and waits
// what the pacer says (waking a little late, as sleeps do).
#include "engine/app/frame_pacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

struct Display {
    double refreshHz = 60;
    bool vsync = false;        // presents wait for the next refresh
    double presentCost = 0.0005;  // what a present takes without vsync
};

struct Played {
    int frames = 0;
    double busiest = 0;  // the longest wait handed back
};

// Plays `seconds` of frames of `work` seconds each (work(frame) when given).
Played play(const Display& display, double seconds, const std::function<double(int)>& work,
         eng::FramePacer* keep = nullptr) {
    eng::FramePacer local(display.refreshHz);
    eng::FramePacer& pacer = keep ? *keep : local;
    const double refresh = 1 / display.refreshHz;
    double t = 0.0013;  // not on a refresh
    Played run;
    while (t < seconds) {
        t += work(run.frames);
        double start = t;
        t += display.presentCost;
        if (display.vsync) t = std::max(t, std::ceil(t / refresh) * refresh);
        double wait = pacer.afterPresent(t - start, t);
        EXPECT_GE(wait, 0);
        run.busiest = std::max(run.busiest, wait);
        t += wait > 0 ? wait + 0.0002 : 0;  // sleeps end a little late
        ++run.frames;
    }
    return run;
}

auto steady(double seconds) {
    return [seconds](int) { return seconds; };
}

TEST(FramePacer, WithoutVsyncFramesComeOncePerRefresh) {
    struct Case {
        double hz, work, presentCost;
    };
    for (Case c : {Case{60, 0.002, 0.0005}, Case{60, 0.010, 0.003}, Case{144, 0.001, 0.0002}, Case{30, 0.02, 0.001}}) {
        Display display{c.hz, false, c.presentCost};
        Played run = play(display, 4, steady(c.work));
        EXPECT_NEAR(run.frames, 4 * c.hz, 4 * c.hz * 0.02) << c.hz << " Hz, work " << c.work;
    }
}

TEST(FramePacer, LeavesTheWaitingToABlockingVsync) {
    Display display{60, true, 0.0005};
    eng::FramePacer pacer(60);
    Played run = play(display, 2, steady(0.004), &pacer);
    EXPECT_TRUE(pacer.vsyncInEffect());
    EXPECT_NEAR(run.frames, 120, 2);
    // Once judged, no waits: they could only make a frame miss its refresh.
    Played later = play(display, 2, steady(0.004), &pacer);
    EXPECT_EQ(later.busiest, 0);
}

TEST(FramePacer, ASlowPresentWithoutVsyncIsNotMistakenForOne) {
    // A software present of a whole screen can take a quarter of a frame and more.
    Display display{60, false, 0.006};
    eng::FramePacer pacer(60);
    Played run = play(display, 4, steady(0.001), &pacer);
    EXPECT_FALSE(pacer.vsyncInEffect());
    EXPECT_NEAR(run.frames, 240, 8);
}

TEST(FramePacer, UnknownRefreshRatesMeanSixtyHertz) {
    for (double hz : {0.0, -5.0, 1e6, std::nan("")}) EXPECT_DOUBLE_EQ(eng::FramePacer(hz).period(), 1.0 / 60) << hz;
    EXPECT_DOUBLE_EQ(eng::FramePacer(75).period(), 1.0 / 75);
}

TEST(FramePacer, ALongFrameDoesNotCauseARushAfterIt) {
    // Frame 30 decodes a room's pictures for half a second; the frames after it keep the rate.
    Display display{60, false, 0.0005};
    int frames = 0;
    double shortest = 1;
    eng::FramePacer pacer(60);
    double t = 0, lastEnd = 0;
    while (t < 3) {
        t += frames == 30 ? 0.5 : 0.002;
        t += display.presentCost;
        double wait = pacer.afterPresent(display.presentCost, t);
        if (frames > 32) shortest = std::min(shortest, t - lastEnd);
        lastEnd = t;
        t += wait;
        ++frames;
    }
    EXPECT_GT(shortest, 0.9 / 60);
}

}  // namespace
