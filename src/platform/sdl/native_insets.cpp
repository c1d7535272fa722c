#include "platform/sdl/native_insets.h"

#if defined(__ANDROID__)
#include <SDL.h>
#include <jni.h>

namespace wt {
namespace {

// Each JNI step may fail (a method missing on an old Android, a view not attached yet): a
// pending Java exception is cleared and the insets count as none.
bool failed(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

int inset(JNIEnv* env, jobject insets, const char* getter) {
  jclass c = env->GetObjectClass(insets);
  jmethodID m = c ? env->GetMethodID(c, getter, "()I") : nullptr;
  const int v = !failed(env) && m ? env->CallIntMethod(insets, m) : 0;
  if (c) env->DeleteLocalRef(c);
  return failed(env) || v < 0 ? 0 : v;
}

}  // namespace

// activity.getWindow().getDecorView().getRootWindowInsets(): the system bars and, on Android
// 9 and later, the display cutout folded into them (getSystemWindowInset*), in the window's
// pixels, which are the screen's for the full-screen game.
Insets native_safe_area() {
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
  if (!env || !activity) return {};
  Insets out;
  jobject window = nullptr, view = nullptr, insets = nullptr;
  jclass activity_class = env->GetObjectClass(activity);
  jmethodID get_window = env->GetMethodID(activity_class, "getWindow", "()Landroid/view/Window;");
  if (!failed(env) && get_window) window = env->CallObjectMethod(activity, get_window);
  if (!failed(env) && window) {
    jclass window_class = env->GetObjectClass(window);
    jmethodID get_decor = env->GetMethodID(window_class, "getDecorView", "()Landroid/view/View;");
    if (!failed(env) && get_decor) view = env->CallObjectMethod(window, get_decor);
    env->DeleteLocalRef(window_class);
  }
  if (!failed(env) && view) {
    jclass view_class = env->GetObjectClass(view);
    jmethodID get_insets = env->GetMethodID(view_class, "getRootWindowInsets", "()Landroid/view/WindowInsets;");
    if (!failed(env) && get_insets) insets = env->CallObjectMethod(view, get_insets);
    env->DeleteLocalRef(view_class);
  }
  if (!failed(env) && insets) {
    out = Insets{inset(env, insets, "getSystemWindowInsetTop"), inset(env, insets, "getSystemWindowInsetBottom"),
                 inset(env, insets, "getSystemWindowInsetLeft"), inset(env, insets, "getSystemWindowInsetRight")};
  }
  for (jobject o : {insets, view, window, static_cast<jobject>(activity_class)})
    if (o) env->DeleteLocalRef(o);
  env->DeleteLocalRef(activity);
  return out;
}

}  // namespace wt

#elif !defined(WT_UIKIT_INSETS)  // iOS has its own, in native_insets_ios.mm

namespace wt {

Insets native_safe_area() { return {}; }

}  // namespace wt

#endif
