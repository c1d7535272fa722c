// Preparing a round's text and laying it out: upper-casing, the moves budget, the choice of
// layout, line breaking, centring, the 56 tiles, their positions and their staggered pop-in.
#include <nlohmann/json.hpp>
#include <random>

#include "board/tile_scheduler.h"
#include "round/round_objects.h"
#include "board_fixture.h"
#include "app/dump.h"
#include "core/game_settings.h"
#include "words/word_stores.h"

namespace wt::test {
namespace {

struct BoardLayoutTest : BoardFixture {};

struct LayoutCase {
  const char* text;
  std::array<const char*, 4> rows;  // 14 cells each, "." for a blank tile
  double moves;
  BoardLayout layout;
};

TEST_F(BoardLayoutTest, TextsLandOnTheirRowsAndColumnsWithTheirMoves) {
  const std::vector<LayoutCase> cases{
      // A 14-letter word fills row 2.
      {"Schmetterlinge",
       {"..............", "SCHMETTERLINGE", "..............", ".............."},
       12,
       BoardLayout::fill_row2},
      {"HUND", {"..............", ".....HUND.....", "..............", ".............."}, 7, BoardLayout::fill_row2},
      {"ABCDEFG HIJKLMN",
       {"..............", "...ABCDEFG....", "...HIJKLMN....", ".............."},
       13,
       BoardLayout::fill_row2_and_row3},
      // 13 letters take no further word, not even one letter.
      {"Apfelstrudels a",
       {"..............", "APFELSTRUDELS.", "......A.......", ".............."},
       10,
       BoardLayout::fill_row2_and_row3},
      {"Schmetterlinge Hund",
       {"..............", "SCHMETTERLINGE", ".....HUND.....", ".............."},
       12,
       BoardLayout::fill_row2_and_row3},
      // 25 characters, two blanks: rows 1 to 3 even on two lines, row 3 left blank.
      {"ABCDEF GHIJKL MNOPQRSTUVW",
       {"ABCDEF.GHIJKL.", ".MNOPQRSTUVW..", "..............", ".............."},
       20,
       BoardLayout::fill_row2_and_row3_and_row1},
      // 25 characters, one blank: rows 2 and 3.
      {"ABCDEFGHIJKL MNOPQRSTUVWX",
       {"..............", ".ABCDEFGHIJKL.", ".MNOPQRSTUVWX.", ".............."},
       21,
       BoardLayout::fill_row2_and_row3},
      {"Die kleine Raupe Nimmersatt",
       {"..DIE.KLEINE..", "....RAUPE.....", "..NIMMERSATT..", ".............."},
       12,
       BoardLayout::fill_row2_and_row3_and_row1},
      {"Alle meine Entchen schwimmen auf dem See",
       {"..ALLE.MEINE..", "...ENTCHEN....", "SCHWIMMEN.AUF.", "...DEM.SEE...."},
       12,
       BoardLayout::fill_all_rows},
      {"SCHWARZWALD",
       {"..............", ".SCHWARZWALD..", "..............", ".............."},
       11,
       BoardLayout::fill_row2},
      // Vowels only, the umlauts upper-cased: 4 moves.
      {"aeiou äöü",
       {"..............", "..AEIOU.ÄÖÜ...", "..............", ".............."},
       4,
       BoardLayout::fill_row2},
      // ß stays ß and counts as a consonant; so do other characters the upper-casing leaves.
      {"Straße", {"..............", "....STRAßE....", "..............", ".............."}, 8, BoardLayout::fill_row2},
      {"Café", {"..............", ".....CAFé.....", "..............", ".............."}, 7, BoardLayout::fill_row2},
      {"R2-D2", {"..............", "....R2-D2.....", "..............", ".............."}, 8, BoardLayout::fill_row2},
      // A 14-letter word inside a short text: the two-row layout cannot hold it, so the text
      // takes the rows it needs from row 1.
      {"ab Cdefghijklmnop qr",
       {"......AB......", "CDEFGHIJKLMNOP", "......QR......", ".............."},
       16,
       BoardLayout::from_row1},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.text);
    Game& g = start();
    ASSERT_TRUE(lay_out_word(g, c.text));
    const auto t = tiles();
    ASSERT_EQ(t.size(), 56u);
    for (int r = 0; r < 4; ++r) EXPECT_EQ(board_row(t, r), c.rows[static_cast<std::size_t>(r)]) << "row " << r + 1;
    EXPECT_EQ(g.state.moves_left, c.moves);
    EXPECT_EQ(g.state.original_word, c.text);
    EXPECT_EQ(plan_board(upper_case_text(c.text))->layout, c.layout);
    // The solve check reads the board's letters in order without blanks.
    std::string letters;
    for (const letter_tile* tile : t)
      if (!tile->blank) letters += tile->letter;
    EXPECT_EQ(letters, g.state.round_word);
  }
}

TEST_F(BoardLayoutTest, LengthAndBlanksChooseTheLayout) {
  struct Row {
    std::size_t length, blanks;
    BoardLayout layout;
  };
  const std::vector<Row> rows{{1, 0, BoardLayout::fill_row2},
                              {14, 0, BoardLayout::fill_row2},
                              {15, 0, BoardLayout::fill_row2_and_row3},
                              {23, 3, BoardLayout::fill_row2_and_row3},
                              {24, 1, BoardLayout::fill_row2_and_row3},
                              {26, 1, BoardLayout::fill_row2_and_row3},
                              {24, 2, BoardLayout::fill_row2_and_row3_and_row1},
                              {27, 1, BoardLayout::fill_row2_and_row3_and_row1},
                              {29, 4, BoardLayout::fill_row2_and_row3_and_row1},
                              {30, 1, BoardLayout::fill_all_rows}};
  for (const Row& r : rows)
    EXPECT_EQ(choose_layout(r.length, r.blanks), r.layout) << r.length << " characters, " << r.blanks << " blanks";
}

TEST_F(BoardLayoutTest, UpperCasingTouchesOnlyLatinLettersAndTheThreeUmlauts) {
  EXPECT_EQ(upper_case_text("abc xyz äöü ÄÖÜ ß é 1-2!"), "ABC XYZ ÄÖÜ ÄÖÜ ß é 1-2!");
  EXPECT_EQ(upper_case_text("Mädchen für Öl"), "MÄDCHEN FÜR ÖL");
  // A stray lead byte stands for itself and leaves the blank after it alone.
  EXPECT_EQ(valid_utf8("A\xc3 B\xff\xe4"), "A\xef\xbf\xbd B\xef\xbf\xbd\xef\xbf\xbd");
  EXPECT_EQ(valid_utf8("Größe"), "Größe");
  EXPECT_EQ(different_non_vowels("MISSISSIPPI"), 3);
  EXPECT_EQ(different_non_vowels(""), 0);
  const std::vector<std::pair<int, double>> budget{{0, 4}, {4, 8}, {5, 8}, {9, 12}, {10, 12}, {18, 20}};
  for (const auto& [c, moves] : budget) EXPECT_EQ(moves_budget(c), moves) << c;
}

TEST_F(BoardLayoutTest, TextsThatFitNoBoardLeaveTheRoundAsItWas) {
  const std::vector<std::string> unfit{
      "Fussballstadion",                                        // one word of 15 letters
      "Donaudampfschifffahrt",                                  // one word longer than a row
      "aaaaaaaaaa bbbbbbbbbb cccccccccc dddddddddd eeeeeeeee",  // five rows of words
      "   ",                                                    // nothing to guess
  };
  for (const std::string& text : unfit) {
    SCOPED_TRACE(text);
    Game& g = start();
    g.state.moves_left = 10;
    g.state.original_word = "before";
    EXPECT_FALSE(lay_out_word(g, text));
    EXPECT_TRUE(g.state.board_tiles.empty());
    EXPECT_EQ(g.room.count<letter_tile>(), 0u);
    EXPECT_EQ(g.state.moves_left, 10);
    EXPECT_EQ(g.state.original_word, "before");
  }
}

TEST_F(BoardLayoutTest, TilesStandOnTheGridAndPopInOneFramePerCell) {
  Game& g = start();
  ASSERT_TRUE(lay_out_word(g, "ABCDEFG HIJKLMN"));
  const auto t = tiles();
  const SpriteInfo* box = g.sprites.find(tile_covered_sprite);
  ASSERT_NE(box, nullptr);
  const double w = box->width, h = box->height;
  const double row_y[4] = {3.75 * h - 7, 4.75 * h, 5.75 * h + 4, 6.75 * h + 8};
  for (int k = 0; k < 56; ++k) {
    const letter_tile* tile = t[static_cast<std::size_t>(k)];
    EXPECT_DOUBLE_EQ(tile->x, w / 2 + 12 + (k % 14) * 100.85) << k;
    EXPECT_DOUBLE_EQ(tile->y, row_y[k / 14]) << k;
    // Letters pop in at their index + 1; blanks keep their slot and never appear.
    EXPECT_EQ(tile->timer(letter_tile_timer::appear), tile->blank ? -1 : k + 1) << k;
    EXPECT_EQ(tile->uncovered, tile->blank) << k;
  }
  // The board keeps inside the screen and above the wall's lower edge.
  const SpriteInfo* wall = g.sprites.find("board_wall");
  ASSERT_NE(wall, nullptr);
  EXPECT_GE(t.front()->x - w / 2, 0);
  EXPECT_LE(t.back()->x + w / 2, g.room_width);
  EXPECT_GE(t.front()->y - h / 2, board_wall_top(g));
  EXPECT_LE(t.back()->y + h / 2, board_wall_top(g) + wall->height);

  // Index 17 is the first letter (row 2, column 4); it starts its pop on frame 18.
  frames(17);
  EXPECT_FALSE(t[17]->appearing());
  frames(1);
  EXPECT_TRUE(t[17]->appearing());
  EXPECT_FALSE(t[18]->appearing());
}

TEST_F(BoardLayoutTest, ANewLayoutReplacesTheOldBoard) {
  Game& g = start();
  ASSERT_TRUE(lay_out_word(g, "Hund"));
  const InstanceId first = g.state.board_tiles.front();
  ASSERT_TRUE(lay_out_word(g, "Katze"));
  frames(1);
  EXPECT_EQ(g.room.count<letter_tile>(), 56u);
  EXPECT_EQ(g.room.get<letter_tile>(first), nullptr);
  EXPECT_EQ(g.state.round_word, "KATZE");
}

TEST_F(BoardLayoutTest, DumpListsTheTilesInReadingOrder) {
  Game& g = start();
  ASSERT_TRUE(lay_out_word(g, "Hund"));
  const nlohmann::json j = board_tiles_json(g);
  ASSERT_EQ(j.size(), 56u);
  EXPECT_EQ(j[19]["letter"], "H");  // row 2, column 6
  EXPECT_EQ(j[22]["letter"], "D");
  EXPECT_EQ(j[22]["blank"], 0);
  EXPECT_EQ(j[22]["uncovered"], 0);
  EXPECT_EQ(j[0]["blank"], 1);
  EXPECT_EQ(j[0]["uncovered"], 1);
}

// Word files of the zoo theme whose every drawn entry has the given text.
std::string zoo_file(const std::function<std::string(int)>& text_of) {
  std::string out = "[Zoo]\n";
  for (const char* lang : {"de", "en"})
    for (int n = 1; n <= 110; ++n) out += "tier" + std::to_string(n) + lang + "=\"" + text_of(n) + "\"\n";
  return out;
}

TEST_F(BoardLayoutTest, CreateSearchWordDrawsAgainWhenATextFitsNoBoard) {
  // Every second entry is a word longer than a row.
  write_data("zoo.ini", zoo_file([](int n) { return n % 2 ? std::string("Kaenguruhbabyschnuller") : "Zebra"; }));
  Game& g = start();
  g.room.create<game_settings>(0, 0).round_building_type = 0;
  build_theme_stores(g);
  for (int round = 0; round < 5; ++round) {
    draw_and_lay_out_word(g);
    EXPECT_EQ(g.state.original_word, "Zebra");
    EXPECT_EQ(g.state.round_word, "ZEBRA");
    EXPECT_EQ(g.state.board_tiles.size(), 56u);
  }
  EXPECT_TRUE(platform->log_contains("SearchString does not fit the board: Kaenguruhbabyschnuller"));
}

TEST_F(BoardLayoutTest, CreateSearchWordGivesUpAfterItsRedrawsWithoutABoard) {
  write_data("zoo.ini", zoo_file([](int) { return std::string("Kaenguruhbabyschnuller"); }));
  Game& g = start();
  g.room.create<game_settings>(0, 0).round_building_type = 0;
  build_theme_stores(g);
  g.state.moves_left = 10;
  draw_and_lay_out_word(g);
  EXPECT_TRUE(g.state.board_tiles.empty());
  EXPECT_EQ(g.room.count<letter_tile>(), 0u);
  EXPECT_EQ(g.state.moves_left, 10);
  int draws = 0;
  for (const auto& line : platform->log_lines) draws += line.rfind("SearchString: ", 0) == 0;
  EXPECT_EQ(draws, board_redraws + 1);
}

TEST_F(BoardLayoutTest, NoTextMeansNoBoard) {
  Game& g = start();
  g.room.create<game_settings>(0, 0).round_building_type = 12;  // outside the building types
  g.state.moves_left = 9;
  draw_and_lay_out_word(g);
  EXPECT_TRUE(g.state.board_tiles.empty());
  EXPECT_EQ(g.state.moves_left, 9);
}

TEST_F(BoardLayoutTest, WheelObjectsHoldTheTileScheduler) {
  Game& g = start();
  create_round_objects(g);
  ASSERT_EQ(g.room.count<tile_scheduler>(), 1u);
  EXPECT_EQ(g.room.find<tile_scheduler>()->next_delay, 1);
}

TEST_F(BoardLayoutTest, EnteringTheWheelScreenLaysOutTheDrawnWordForTheDump) {
  // The whole game with the shipped word files: the city first, then the wheel screen.
  HeadlessOptions o;
  o.seed = 5;
  o.language = "de";
  o.data_dir = default_asset_dir() / "data";
  o.save_dir = root / "save";
  o.art_dir = default_asset_dir() / "art";
  platform = std::make_unique<HeadlessPlatform>(o);
  game = make_game(*platform);
  game->start(Screen::startup);
  frames(3);
  ASSERT_EQ(game->screen(), Screen::city);
  game->goto_screen(Screen::wheel);
  frames(1);
  ASSERT_EQ(game->screen(), Screen::wheel);
  const nlohmann::json d = dump_state(*game);
  ASSERT_TRUE(d.contains("tiles"));
  ASSERT_EQ(d["tiles"].size(), 56u);
  const std::string drawn = game->state.original_word;
  EXPECT_FALSE(drawn.empty());
  EXPECT_EQ(d["state"]["round_word"], without_blanks(upper_case_text(drawn)));
  EXPECT_EQ(d["state"]["moves_left"], moves_budget(different_non_vowels(game->state.round_word)));
  std::string letters;
  for (const auto& t : d["tiles"])
    if (t["blank"] == 0) letters += t["letter"].get<std::string>();
  EXPECT_EQ(letters, game->state.round_word);
  EXPECT_EQ(game->room.count<tile_scheduler>(), 1u);

  // Back in the city the tiles are gone with their screen: the dump shows no board.
  game->goto_screen(Screen::city);
  frames(2);
  EXPECT_FALSE(dump_state(*game).contains("tiles"));
}

TEST_F(BoardLayoutTest, EveryShippedEntryFitsTheLayoutItsLengthSelects) {
  std::filesystem::copy(default_asset_dir() / "data", root / "data",
                        std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
  Game& g = start();
  g.room.create<game_settings>(0, 0);
  build_theme_stores(g);
  std::size_t entries = 0;
  for (int type = 0; type < 12; ++type) {
    const auto store = load_theme_store(g, type);
    ASSERT_TRUE(store) << "theme " << type;
    for (const auto& [key, value] : store->items()) {
      if (!value.is_string()) continue;
      const std::string text = value.get<std::string>();
      const auto plan = plan_board(upper_case_text(text));
      ASSERT_TRUE(plan) << key << " = " << text;
      EXPECT_NE(plan->layout, BoardLayout::from_row1) << key << " = " << text;
      ++entries;
    }
  }
  RecordProperty("entries", static_cast<int>(entries));
  EXPECT_GT(entries, 1000u);
}

// Texts from a word list are not to be trusted: odd blanks, long words, stray bytes. Whatever
// comes, the board holds 56 tiles on the grid, or the text is refused and nothing changes.
TEST_F(BoardLayoutTest, AnyTextGivesAWholeBoardOrNone) {
  Game& g = start();
  std::mt19937 rng(20261223);
  const std::vector<std::string> pieces{"A", "b", "ß", "ä", "Ü", " ", " ", "  ", "-", "\xc3", "\xff", "7", "é", "\t"};
  int laid = 0;
  for (int n = 0; n < 3000; ++n) {
    std::string text;
    const int len = static_cast<int>(rng() % 70);
    for (int i = 0; i < len; ++i) text += pieces[rng() % pieces.size()];
    g.state.moves_left = -1;
    if (!lay_out_word(g, text)) {
      EXPECT_EQ(g.state.moves_left, -1) << text;
      continue;
    }
    ++laid;
    g.room.remove_destroyed();
    ASSERT_EQ(g.state.board_tiles.size(), 56u) << text;
    std::string letters;
    for (const letter_tile* t : tiles()) {
      ASSERT_NE(t, nullptr);
      if (!t->blank) letters += t->letter;
    }
    EXPECT_EQ(letters, g.state.round_word) << text;
    EXPECT_GE(g.state.moves_left, 4) << text;
  }
  EXPECT_EQ(g.room.count<letter_tile>(), 56u);
  EXPECT_GT(laid, 300);
}

}  // namespace
}  // namespace wt::test
