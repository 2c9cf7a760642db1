// The save, load and delete pages on real files in a user folder of the
// test's own: the twelve slots and their descriptions, a name typed with
// scripted keys, the overwrite questions, a corrupt save refused whole, a
// failed save that leaves the old one, and the list's keys and scrolling.
#include "page_clicks.h"

#include "app/global.h"
#include "app/input.h"
#include "frontend/screens/save_game.h"
#include "match/fe_settings.h"
#include "match/game_state.h"
#include "match/save_games.h"
#include "match/user_folder.h"
#include "platform/win32.h"
#include "tests/support/match_driver_support.h"
#include "tests/support/user_folder_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using page_clicks::click;
using page_clicks::click_at;
using page_clicks::click_through;

class SavePages : public ::testing::Test {
protected:
  void SetUp() override {
    manager = fe_test::fresh_manager();
    window = *Global::GetSafeHwnd();
    if (window == nullptr) GTEST_SKIP() << "no window";
    ASSERT_TRUE(test_support::load_shipped_teams());
    saved_settings = FE_SETTINGS;
    FE_SETTINGS.viewcointoss = 0;
    g.view_cpu_matches = 0;
    mouse.Attach(window);
    g_pMouse = &mouse;
    // A competition under way, as a player has it when the save page is offered.
    ASSERT_EQ(click_through({"MainMenuToGameModes", "GoToTournaments", "GoToWorldCupSetup", "GoToWorldCup"}),
              "");
    ASSERT_STREQ(fe_test::active_name(), "WORLDCUP");
  }
  void TearDown() override {
    g_pMouse = nullptr;
    platform_reset_input();
    manager->SetDialogMode(FE_DIALOG_NONE);
    FE_SETTINGS = saved_settings;
    g.tmnt_mode = TMNT_SINGLE;
  }

  // A save of the current game with g.match set to mark it.
  void save(const std::string& name, const int match) {
    const int kept = g.match;
    g.match = static_cast<uint8_t>(match);
    ASSERT_EQ(save_game_from_fe((std::string(user_folder) + name + ".gam").c_str()), 0) << name;
    g.match = static_cast<uint8_t>(kept);
  }
  // The mark of a save on disk, or -1 when there is no such file.
  int match_of(const std::string& name) {
    std::ifstream in(folder.at(name + ".gam"), std::ios::binary);
    if (!in) return -1;
    SaveGameHeader header{};
    in.read(reinterpret_cast<char*>(&header), sizeof header);
    return in ? header.match : -1;
  }
  void clear_folder() {
    for (const auto& entry : fs::directory_iterator(folder.host()))
      if (entry.path().extension() == ".gam") fs::remove(entry.path());
  }

  CMenuScreen* page() { return manager->GetSafeActiveScreen(); }
  CMSSaveSlotList* list() { return static_cast<CMSSaveSlotList*>(page()); }
  std::string slot_text(const int slot) { return page()->GetButton(slot)->GetButtonText(); }
  std::string description() { return page()->FindTextBlock(CMSSaveSlotList::DESCRIPTION)->GetString(); }
  int highlighted() {
    for (int i = 0; i < page()->GetButtonCount(); ++i)
      if (page()->GetButton(i)->IsHighlighted()) return i;
    return -1;
  }

  // The window procedure's front-end hooks, as the shell runs them.
  void pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      if (msg.message == WM_CHAR) manager->OnChar(static_cast<int>(msg.wParam));
      if (msg.message == WM_KEYUP) manager->OnKeyUp(static_cast<int>(msg.wParam));
    }
  }
  // A key pressed for one frame and released in the next; the pointer is
  // where the mouse is (the list puts it on the highlighted row).
  void key(const int vk) {
    platform_push_key(window, vk, true);
    pump();
    fe_test::frame(GetPointerX(), GetPointerY(), 0);
    platform_push_key(window, vk, false);
    pump();
    fe_test::frame(GetPointerX(), GetPointerY(), 0);
    fe_test::settle();
  }
  // The pointer out of the way of every item.
  void park_pointer() { mouse.SetPosition(600, 440); }
  void type(const std::string& text) {
    for (const char c : text) {
      const int vk = c == '/' ? VK_OEM_2 : std::toupper(static_cast<unsigned char>(c));
      platform_push_key(window, vk, true);
      platform_push_key(window, vk, false);
    }
    pump();
    fe_test::frame(0, 0, 0);
  }
  void click_dialog(const int button) { click(manager->GetDialogButton(button)); }

  // Opens the name box on a slot, as a click on it does.
  void choose(CMSSaveGame* const save_page, const int slot) {
    save_page->UnhighlightAll();
    save_page->GetButton(slot)->Highlight();
    save_page->m_bSelectLatch = 1;
    save_page->OnSelect(0, 0);
  }
  // Yes in the name box.
  void confirm(CMSSaveGame* const save_page) {
    save_page->UnhighlightAll();
    save_page->FindButton(CMSSaveGame::YES)->Highlight();
    save_page->m_bSelectLatch = 1;
    save_page->OnSelect(0, 0);
  }
  int slot_named(const std::string& name) {
    for (int i = 0; i < CMSSaveSlotList::SLOTS; ++i)
      if (slot_text(i) == name) return i;
    return -1;
  }

  CMenuManager* manager = nullptr;
  HWND window = nullptr;
  CMouse mouse;
  FrontEndSettings saved_settings{};
  test_support::ScopedUserFolder folder;
};

// The save page from a World Cup's table: the slots, their descriptions, and
// a name typed with the keyboard into a free slot and saved with Return.
TEST_F(SavePages, SavePageListsTheSlotsAndSavesATypedName) {
  save("Final", 1);
  save("Alpha", 1);
  {
    std::ofstream broken(folder.at("Broken.gam"), std::ios::binary);
    broken << std::string(100, '\xFF');
  }
  ASSERT_EQ(click_through({"GoToSaveGame"}), "");
  ASSERT_STREQ(fe_test::active_name(), "SAVEGAME");
  auto* const save_page = static_cast<CMSSaveGame*>(page());
  const std::vector<std::string> names = {"Alpha", "Broken", "Final"};
  for (int i = 0; i < CMSSaveSlotList::SLOTS; ++i)
    EXPECT_EQ(slot_text(i), i < 3 ? names[i] : SAVE_EMPTY_NAME) << "slot " << i;

  // The pointer on a row describes its slot.
  const auto hover = [&](const int slot) {
    const RECT hit = page()->GetButton(slot)->GetHitRect();
    fe_test::frame((hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2, 0);
    fe_test::frame((hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2, 0);
    EXPECT_EQ(highlighted(), slot);
    return description();
  };
  EXPECT_EQ(hover(0).rfind("World Cup | First Round \n", 0), 0u) << hover(0);
  EXPECT_EQ(hover(3), "No Data Found ");
  const std::string broken = hover(1);
  EXPECT_EQ(broken.find("World Cup"), std::string::npos) << "a damaged header describes no game: " << broken;

  const RECT free_row = page()->GetButton(3)->GetHitRect();
  click_at((free_row.left + free_row.right) / 2, (free_row.top + free_row.bottom) / 2);
  ASSERT_TRUE(save_page->IsNameEntryOpen());
  char text[32];
  page()->FindTextEntry(CMSSaveGame::NAME_BOX)->GetText(text, sizeof text);
  EXPECT_STREQ(text, " ") << "a free slot offers no name";
  type("a/b"); // the slash is refused
  page()->FindTextEntry(CMSSaveGame::NAME_BOX)->GetText(text, sizeof text);
  EXPECT_STREQ(text, "ab");
  key(VK_RETURN); // Return answers yes
  EXPECT_FALSE(save_page->IsNameEntryOpen());
  EXPECT_EQ(manager->GetDialogMode(), FE_DIALOG_NONE) << "a new name asks nothing";
  EXPECT_EQ(match_of("ab"), g.match);
  EXPECT_STREQ(manager->GetMessageText(), "Game Saved");
  EXPECT_EQ(slot_text(3), "ab");
  EXPECT_EQ(slot_text(4), SAVE_EMPTY_NAME);
}

struct OverwriteCase {
  const char* what;
  std::vector<std::string> before; // saved with mark 1
  const char* slot;                // the slot chosen, by its text
  const char* typed;               // through the keyboard filter; null keeps what the box offers
  const char* question;            // "" when nothing is asked
  bool yes;
  std::vector<std::pair<std::string, int>> after; // every save then, with its mark
};

TEST_F(SavePages, NamesAndOverwriteQuestions) {
  std::vector<std::string> twelve = {"Alpha", "Final"};
  for (int i = 1; i <= 10; ++i) twelve.push_back("f" + std::to_string(10 + i));
  std::vector<std::pair<std::string, int>> twelve_after;
  for (const std::string& name : twelve) twelve_after.emplace_back(name, 1);
  std::vector<std::string> thirteen = twelve;
  thirteen.push_back("zz"); // sorts past the twelve listed
  std::vector<std::pair<std::string, int>> thirteen_after = twelve_after;
  thirteen_after.emplace_back("zz", 2);

  const OverwriteCase cases[] = {
      {"a free slot, a new name", {"Final"}, SAVE_EMPTY_NAME, "Semi", "", true, {{"Final", 1}, {"Semi", 2}}},
      {"a free slot, another slot's name",
       {"Final"},
       SAVE_EMPTY_NAME,
       "Final",
       "Overwrite File\nFinal ?",
       true,
       {{"Final", 2}}},
      {"the slot's own name again",
       {"Final"},
       "Final",
       "Final",
       "Overwrite File\nFinal ?",
       true,
       {{"Final", 2}}},
      {"a new name on a used slot",
       {"Final"},
       "Final",
       "Semi",
       "Overwrite File\nFinal ?",
       true,
       {{"Semi", 2}}},
      {"a new name on a used slot, no",
       {"Final"},
       "Final",
       "Semi",
       "Overwrite File\nFinal ?",
       false,
       {{"Final", 1}}},
      {"a device name", {}, SAVE_EMPTY_NAME, "con", "", true, {{"con ", 2}}},
      {"refused characters", {}, SAVE_EMPTY_NAME, "a/b", "", true, {{"ab", 2}}},
      {"an empty name", {"Final"}, "Final", "", "", true, {{"Final", 1}}},
      {"a blank", {}, SAVE_EMPTY_NAME, " ", "", true, {}},
      {"the free slot's text", {}, SAVE_EMPTY_NAME, "- Empty -", "", true, {}},
      {"a name made outside", {"x!y"}, "x!y", nullptr, "Overwrite File\nx!y ?", true, {{"x_y", 2}}},
      {"a save past the twelve listed", thirteen, "f11", "zz", "Overwrite File\nzz ?", true, thirteen_after},
  };
  ASSERT_EQ(click_through({"GoToSaveGame"}), "");
  auto* const save_page = static_cast<CMSSaveGame*>(page());
  for (const OverwriteCase& c : cases) {
    SCOPED_TRACE(c.what);
    clear_folder();
    for (const std::string& name : c.before) {
      if (name == "x!y") { // the page could not make it: written as another program would
        save("x_y", 1);
        fs::rename(folder.at("x_y.gam"), folder.at("x!y.gam"));
      } else {
        save(name, 1);
      }
    }
    save_page->ListSaveGames();
    const int slot = slot_named(c.slot);
    ASSERT_GE(slot, 0);
    choose(save_page, slot);
    ASSERT_TRUE(save_page->IsNameEntryOpen());
    if (c.typed != nullptr) {
      page()->FindTextEntry(CMSSaveGame::NAME_BOX)->Clear();
      for (const char ch : std::string(c.typed)) save_page->OnChar(ch);
    }
    g.match = 2;
    confirm(save_page);
    EXPECT_FALSE(save_page->IsNameEntryOpen());
    if (c.question[0] != '\0') {
      ASSERT_EQ(manager->GetDialogMode(), FE_DIALOG_YESNO);
      EXPECT_STREQ(g_dialogText, c.question);
      fe_test::frame(0, 0, 0);
      click_dialog(c.yes ? 0 : 1);
    }
    EXPECT_EQ(manager->GetDialogMode(), FE_DIALOG_NONE);
    std::vector<std::pair<std::string, int>> on_disk;
    for (const auto& entry : fs::directory_iterator(folder.host()))
      if (entry.path().extension() == ".gam")
        on_disk.emplace_back(entry.path().stem().string(), match_of(entry.path().stem().string()));
    std::sort(on_disk.begin(), on_disk.end());
    auto expected = c.after;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(on_disk, expected);
    // The list shows what is on disk (the twelve first by name).
    for (const auto& entry : expected) {
      if (entry.first == "zz") continue;
      EXPECT_GE(slot_named(entry.first), 0) << entry.first;
    }
    g.match = 0;
  }
}

// When the new file cannot be written, the save it was to replace stays.
TEST_F(SavePages, AFailedSaveKeepsThePreviousSlot) {
  ASSERT_EQ(click_through({"GoToSaveGame"}), "");
  auto* const save_page = static_cast<CMSSaveGame*>(page());
  for (const char* const typed : {"Semi", "Final"}) {
    SCOPED_TRACE(typed);
    clear_folder();
    save("Final", 1);
    save_page->ListSaveGames();
    choose(save_page, slot_named("Final"));
    page()->FindTextEntry(CMSSaveGame::NAME_BOX)->Clear();
    for (const char ch : std::string(typed)) save_page->OnChar(ch);
    g.match = 2;
    confirm(save_page);
    ASSERT_EQ(manager->GetDialogMode(), FE_DIALOG_YESNO);
    fe_test::frame(0, 0, 0);
    {
      test_support::ScopedFileSizeLimit full_disk(4096);
      click_dialog(0);
    }
    EXPECT_STREQ(manager->GetMessageText(), "Save Failed");
    EXPECT_EQ(match_of("Final"), 1) << "the old save is whole";
    EXPECT_EQ(match_of("Semi"), -1);
    EXPECT_EQ(slot_text(0), "Final");
    g.match = 0;
  }
}

// Cancel while the name box is open closes the box and keeps the page; a
// second cancel leaves the page.
TEST_F(SavePages, CancelClosesTheNameBoxBeforeThePage) {
  save("Final", 1);
  ASSERT_EQ(click_through({"GoToSaveGame"}), "");
  auto* const save_page = static_cast<CMSSaveGame*>(page());
  choose(save_page, 0);
  ASSERT_TRUE(save_page->IsNameEntryOpen());
  type("semi");
  const auto cancel = [] {
    fe_test::frame(600, 440, 0);
    fe_test::frame(600, 440, FE_BUTTON_CANCEL);
    fe_test::frame(600, 440, 0);
    fe_test::settle();
  };
  cancel();
  EXPECT_FALSE(save_page->IsNameEntryOpen());
  EXPECT_STREQ(fe_test::active_name(), "SAVEGAME");
  EXPECT_EQ(slot_text(0), "Final");
  EXPECT_EQ(match_of("semi"), -1);
  EXPECT_EQ(page()->FindTextEntry(CMSSaveGame::NAME_BOX)->GetZ(), 0) << "the box is put away";
  type("x"); // nobody types into a box that is put away
  char text[32];
  page()->FindTextEntry(CMSSaveGame::NAME_BOX)->GetText(text, sizeof text);
  EXPECT_STREQ(text, "Finalsemi");
  cancel();
  EXPECT_STREQ(fe_test::active_name(), "WORLDCUP");
}

// The load page from the game modes: the keys move through the list, a
// damaged save is refused without touching the game, a good one is loaded.
TEST_F(SavePages, LoadPageRefusesADamagedSaveAndLoadsAGoodOne) {
  save("Alpha", 5);
  {
    std::ofstream broken(folder.at("Broken.gam"), std::ios::binary);
    std::vector<char> bytes(SAVE_FILE_SIZE_FE, '\0');
    std::ifstream good(folder.at("Alpha.gam"), std::ios::binary);
    good.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes[sizeof(SaveGameHeader) + offsetof(GameState, group_size)] = 120; // a count past its table
    broken.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  manager = fe_test::fresh_manager(); // back on the main menu, no competition
  ASSERT_EQ(click_through({"MainMenuToGameModes", "GoToLoadGame"}), "");
  ASSERT_STREQ(fe_test::active_name(), "LOADGAME");
  park_pointer();
  EXPECT_EQ(slot_text(0), "Alpha");
  EXPECT_EQ(slot_text(1), "Broken");
  EXPECT_EQ(highlighted(), -1) << "nothing is highlighted on arrival";

  key(VK_DOWN);
  key(VK_DOWN);
  ASSERT_EQ(highlighted(), 1);
  const GameState before = g;
  key(VK_RETURN);
  EXPECT_STREQ(manager->GetMessageText(), "Load Failed");
  EXPECT_EQ(0, std::memcmp(&before, &g, sizeof g)) << "nothing of a refused save is taken";
  EXPECT_STREQ(fe_test::active_name(), "LOADGAME");

  key(VK_UP);
  ASSERT_EQ(highlighted(), 0);
  key(VK_RETURN);
  EXPECT_EQ(g.tmnt_mode, TMNT_WORLDCUP);
  EXPECT_EQ(g.match, 5);
  EXPECT_STREQ(fe_test::active_name(), "WORLDCUP");
}

// The window of four rows follows the highlight; the scroll items move it alone.
TEST_F(SavePages, KeysAndScrollItemsMoveTheWindow) {
  ASSERT_EQ(click_through({"GoToSaveGame", "GoToMemoryCardOptions"}), "");
  ASSERT_STREQ(fe_test::active_name(), "MEMORYCARDOPTIONS");
  park_pointer();
  struct Move {
    int vk;
    int slot, top;
  };
  const Move moves[] = {
      {VK_DOWN, 0, 0},  {VK_DOWN, 1, 0}, {VK_DOWN, 2, 0}, {VK_DOWN, 3, 0}, {VK_DOWN, 4, 1},  {VK_DOWN, 5, 2},
      {VK_DOWN, 6, 3},  {VK_DOWN, 7, 4}, {VK_DOWN, 8, 5}, {VK_DOWN, 9, 6}, {VK_DOWN, 10, 7}, {VK_DOWN, 11, 8},
      {VK_DOWN, 11, 8}, {VK_UP, 10, 8},  {VK_UP, 9, 8},   {VK_UP, 8, 8},   {VK_UP, 7, 7},
  };
  int step = 0;
  for (const Move& m : moves) {
    key(m.vk);
    EXPECT_EQ(highlighted(), m.slot) << "move " << step;
    EXPECT_EQ(list()->GetTop(), m.top) << "move " << step;
    ++step;
  }
  // The window's slots stand in its rows, each lower than the one before;
  // the others are off the page.
  const int row_y[CMSSaveSlotList::ROWS] = {231, 252, 274, 296};
  for (int i = 0; i < CMSSaveSlotList::SLOTS; ++i) {
    const int row = list()->RowOfSlot(i);
    const RECT hit = page()->GetButton(i)->GetHitRect();
    if (row < 0)
      EXPECT_LT(hit.bottom, 0) << "slot " << i;
    else
      EXPECT_EQ(hit.top, row_y[row]) << "slot " << i;
  }
  CMenuItem* const down = page()->FindButton(CMSSaveSlotList::SCROLL_DOWN);
  click(down);
  EXPECT_EQ(list()->GetTop(), 8);
  click(down);
  EXPECT_EQ(list()->GetTop(), 8) << "the window ends at the last slot";
  click(page()->FindButton(CMSSaveSlotList::SCROLL_UP));
  EXPECT_EQ(list()->GetTop(), 7);
}

// The delete page asks, removes the file on yes and shows the list at once.
TEST_F(SavePages, DeletePageRemovesTheChosenSave) {
  save("Alpha", 1);
  save("Final", 1);
  ASSERT_EQ(click_through({"GoToSaveGame", "GoToMemoryCardOptions"}), "");
  ASSERT_STREQ(fe_test::active_name(), "MEMORYCARDOPTIONS");
  park_pointer();
  key(VK_DOWN);
  key(VK_DOWN);
  ASSERT_EQ(slot_text(highlighted()), "Final");
  key(VK_RETURN);
  ASSERT_EQ(manager->GetDialogMode(), FE_DIALOG_YESNO);
  EXPECT_STREQ(g_dialogText, "Delete File\nFinal?");
  fe_test::frame(0, 0, 0);
  click_dialog(0);
  EXPECT_EQ(match_of("Final"), -1);
  EXPECT_EQ(match_of("Alpha"), 1);
  EXPECT_EQ(slot_text(0), "Alpha");
  EXPECT_EQ(slot_text(1), SAVE_EMPTY_NAME);
  // A free slot asks nothing.
  key(VK_RETURN);
  EXPECT_EQ(manager->GetDialogMode(), FE_DIALOG_NONE);
}

} // namespace
