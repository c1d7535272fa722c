#include "storage/save_file.h"

#include "platform/game.h"
#include "platform/text_util.h"

namespace wt {

HashInput::HashInput(double v) : text_(number_text(v)) {}

const CheckWords& check_words(Game&) {
  static const CheckWords none;
  return none;
}
std::string hashIt(Game& game, const HashInput& value, const HashInput& word) {
  return hashIt(check_words(game), value, word);
}
std::string hashIt(const CheckWords&, const HashInput&, const HashInput&) { return {}; }
bool saveUser(Game&) { return false; }
bool saveUser_init(Game&) { return false; }
void loadUser(Game&) {}
bool save_building_buy(Game&, std::string_view, std::string_view, std::string_view) { return false; }
bool save_building_upgrade(Game&, std::string_view, double, std::string_view, std::string_view) {
  return false;
}
void save_load_user(Game&) {}
std::string building_flag_key(int i) { return std::to_string(i); }
std::string building_check_key(int i) { return "CkeckBuildings" + std::to_string(i + 1); }
std::string building_level_key(int i) { return "lvl_b" + std::to_string(i + 1); }
std::string level_check_key(int i) { return "Ckecklvl" + std::to_string(i + 1); }
const std::string& building_flag_word(Game& game, int i) { return check_words(game).flag.at(i); }
const std::string& building_level_word(Game& game, int i) { return check_words(game).level.at(i); }

}  // namespace wt
