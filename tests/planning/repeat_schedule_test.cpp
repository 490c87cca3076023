// The hold's timing: 400 ms to the first repeat, then every 50 ms, every
// 20 ms from two seconds on.
#include <gtest/gtest.h>

#include "planning/repeat_schedule.h"

namespace {

using namespace planning::repeat_schedule;
using std::chrono::milliseconds;

// Checks that the two directions of the hold's timetable agree: how many repeats are due by a
// time, and when the nth is due. Fixed cases pin the counts around the changes of pace, then a
// sweep of 200 repeats steps one millisecond back from each to find its edge.
TEST(RepeatSchedule, RepeatsDueAfterThePress) {
    struct Case {
        int elapsed;
        int due;
    };
    const Case cases[] = {
        {0, 0},     {399, 0},   {400, 1},   {449, 1},   {450, 2},   {1000, 13},
        {1999, 32}, {2000, 33}, {2019, 33}, {2020, 34}, {3000, 83}, {60'000, 2933},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dueBy(milliseconds(c.elapsed)), c.due) << c.elapsed << " ms";
    }
}

TEST(RepeatSchedule, EachRepeatIsDueExactlyWhenTheCountSaysSo) {
    milliseconds previous{0};
    for (int n = 1; n <= 200; ++n) {
        const milliseconds at = dueAt(n);
        EXPECT_EQ(dueBy(at), n) << n;
        EXPECT_EQ(dueBy(at - milliseconds(1)), n - 1) << n;
        const milliseconds gap = at - previous;
        // Repeat 33 falls exactly on 2000 ms and still follows its predecessor by 50 ms, hence <=;
        // repeat 34, at 2020 ms, is the first fast one.
        EXPECT_EQ(gap, n == 1 ? kFirstDelay : at <= kFastFrom ? kInterval : kFastInterval) << n;
        previous = at;
    }
}

}  // namespace
