#pragma once

#include <windows.h>

#include "gdi_handle.h"
#include "picture.h"

// The part of a window's picture that stays: every pixel that is not pure
// white (RGB 255, 255, 255), in the picture's own coordinates. Anything
// beyond the picture is outside it too.
GdiHandle<HRGN> outlineRegion(const Picture& picture);
