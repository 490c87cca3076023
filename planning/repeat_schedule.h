#pragma once

#include <chrono>

namespace planning {

// When a held button repeats its click: the first repeat 400 ms after the
// press, then every 50 ms, and every 20 ms from two seconds on. Pure
// functions of the time since the press, so a front end's timer only asks
// how many repeats are due now and when the next one is; a timer that fires
// late catches up, and a hold makes the same number of clicks on a busy
// machine as on an idle one.
namespace repeat_schedule {

using std::chrono::milliseconds;

inline constexpr milliseconds kFirstDelay{400};
inline constexpr milliseconds kInterval{50};
inline constexpr milliseconds kFastFrom{2000};
inline constexpr milliseconds kFastInterval{20};

// When the n-th repeat is due (n from 1), after the press.
milliseconds dueAt(int n);

// How many repeats are due `elapsed` after the press.
int dueBy(milliseconds elapsed);

}  // namespace repeat_schedule
}  // namespace planning
