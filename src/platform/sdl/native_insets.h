#pragma once
// The pixels a phone's system covers along each edge of the screen (a notch or camera cutout,
// the status bar, the home indicator or gesture bar), asked of the OS itself: SDL 2.26 has no
// call for them. Each OS's part is built only for that OS; elsewhere, and whenever the OS
// cannot tell yet, they are none.
#include "platform/platform.h"

namespace wt {

Insets native_safe_area();

}  // namespace wt
