#include "platform/sdl/native_insets.h"

#import <UIKit/UIKit.h>

#include <cmath>

namespace wt {

// The key window's safe area (the notch or Dynamic Island, the status bar, the home
// indicator) in points, turned into the screen's pixels.
Insets native_safe_area() {
  UIWindow* window = nil;
  for (UIWindow* w in UIApplication.sharedApplication.windows)
    if (w.isKeyWindow) window = w;
  if (!window) window = UIApplication.sharedApplication.windows.firstObject;
  if (!window) return {};
  const UIEdgeInsets e = window.safeAreaInsets;
  const double scale = window.screen.nativeScale;
  const auto px = [scale](CGFloat v) { return v > 0 ? static_cast<int>(std::lround(v * scale)) : 0; };
  return Insets{px(e.top), px(e.bottom), px(e.left), px(e.right)};
}

}  // namespace wt
