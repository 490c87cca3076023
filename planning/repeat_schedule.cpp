/*
 * Converts between a repeat's number and its due time, with matching slow and fast stretches in
 * both directions.
 */
#include "planning/repeat_schedule.h"

namespace planning::repeat_schedule {

namespace {

// Repeats due up to and including two seconds: 400, 450, ..., 2000 ms.
constexpr int kSlowRepeats = static_cast<int>((kFastFrom - kFirstDelay) / kInterval) + 1;

}  // namespace

milliseconds dueAt(int n) {
    if (n <= 1) {
        return kFirstDelay;
    }
    if (n <= kSlowRepeats) {
        return kFirstDelay + (n - 1) * kInterval;
    }
    // There are 33 slow repeats, the last at 2000 ms, so the 34th is due at 2020.
    return kFastFrom + (n - kSlowRepeats) * kFastInterval;
}

int dueBy(milliseconds elapsed) {
    if (elapsed < kFirstDelay) {
        return 0;
    }
    // At 1999 ms 32 are due; at 2000 the branch below gives 33.
    if (elapsed < kFastFrom) {
        return static_cast<int>((elapsed - kFirstDelay) / kInterval) + 1;
    }
    return kSlowRepeats + static_cast<int>((elapsed - kFastFrom) / kFastInterval);
}

}  // namespace planning::repeat_schedule
