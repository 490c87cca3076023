#pragma once

#include <windows.h>

namespace wine_driver {

// The mouse as a user moves and presses it: every event goes through
// SendInput into the system's input queue, and reaches whatever window lies
// under the pointer.
class SyntheticMouse {
public:
    // Moves the pointer to the screen pixel and waits until it is there.
    void moveTo(POINT to);
    void press();
    void release();
    // Turns the wheel by `delta` (120 a notch, positive away from the user).
    void wheel(int delta);
};

}  // namespace wine_driver
