// The computer keyboard on the SDL platform: letters by what the layout prints on the key
// (umlauts on a German layout), Enter and Delete; other keys give no key event.
#include <SDL.h>

#include "render/render_fixture.h"

namespace wt::test {
namespace {

TEST(SdlKeys, LettersUmlautsEnterAndDeleteBecomeKeyEvents) {
  Scene s = Scene::open(720, 1280, "keys");
  ASSERT_TRUE(s.platform);
  struct Case {
    SDL_Keycode code;
    const char* name;  // "" for no key event
  };
  const Case cases[] = {{SDLK_a, "A"},      {SDLK_z, "Z"},          {0xE4, "\xC3\x84"},       {0xF6, "\xC3\x96"},
                        {0xFC, "\xC3\x9C"}, {SDLK_RETURN, "enter"}, {SDLK_KP_ENTER, "enter"}, {SDLK_DELETE, "delete"},
                        {SDLK_1, ""},       {SDLK_SPACE, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = c.code;
    e.key.state = SDL_PRESSED;
    SDL_PushEvent(&e);
    std::vector<InputEvent> out;
    s.platform->poll(out);
    if (*c.name == 0) {
      EXPECT_TRUE(out.empty());
      continue;
    }
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, InputEvent::Type::key);
    EXPECT_EQ(out[0].key, c.name);
  }
}

}  // namespace
}  // namespace wt::test
