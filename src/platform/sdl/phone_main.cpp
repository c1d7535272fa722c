// The entry SDL's app shells call on a phone; the game's own main (src/app/main.cpp) is built
// as wheeltown_main there (CMakeLists.txt). Only the game target compiles this file.
// SDL_main.h would rename a main of ours to SDL_main on iOS and Android: this file's entries
// are the real ones, so it says it handles main itself.
#define SDL_MAIN_HANDLED
#include <SDL.h>

int wheeltown_main(int argc, char** argv);

#if defined(__IPHONEOS__)
// UIKit owns the process's start; SDL runs the game once the application has launched.
int main(int argc, char** argv) { return SDL_UIKitRunApp(argc, argv, wheeltown_main); }
#else
// Android's SDLActivity loads libmain.so and calls its SDL_main on the game's thread.
extern "C" int SDL_main(int argc, char* argv[]) {
  SDL_SetMainReady();
  return wheeltown_main(argc, argv);
}
#endif
