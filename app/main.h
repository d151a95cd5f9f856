#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "app/custom.h"
#include "board/cell.h"
#include "board/cell_store.h"
#include "board/game_state.h"
#include "board/game_view.h"
#include "board/level.h"
#include "board/random.h"
#include "board/rules.h"
#include "ui/widgets.h"
#include "view/painter.h"
#include "view/screen_geometry.h"

namespace sotomin {

// The author's web address, in the window's caption and at the end of both information texts.
inline constexpr char AuthorAddress[] = "https://github.com/sotomin/sotomin";

// What a game takes from the system; tests put their own in.
struct SystemServices {
  std::function<std::time_t()> clock;          // calendar seconds; std::time when empty
  CellStore::Reallocate reallocate = nullptr;  // the heap of the cell block; std::realloc if null
};

// The main window: the board, the mines-left panel, the Start button and the menu. It holds the
// game and is the view its rules report to.
class TfmMain final : public GameView {
  std::unique_ptr<ui::Form> form_;  // first: the components below live in it

 public:
  // Builds the window and plays the first game. Null when start-up is impossible; the player has
  // been told why by then.
  static std::unique_ptr<TfmMain> Create(ui::Application& application,
                                         const SystemServices& services = {});
  ~TfmMain() override;
  TfmMain(const TfmMain&) = delete;
  TfmMain& operator=(const TfmMain&) = delete;

  ui::Form& Form() { return *form_; }

  ui::Button& btStart;
  ui::Panel& pnMinesLeft;
  ui::MenuItem& mmiGame;
  ui::MenuItem& mmiEasy;
  ui::MenuItem& mmiMedium;
  ui::MenuItem& mmiHard;
  ui::MenuItem& mmiCustom;
  ui::MenuItem& N1;
  ui::MenuItem& mmiExit;
  ui::MenuItem& mmiHelp;
  ui::MenuItem& mmiAbout;
  ui::MenuItem& N2;

  GameState state;
  ColorTable colors = DefaultColors();
  RandomGenerator generator;
  Rules rules{state, *this};

  void FormPaint();
  void FormMouseDown(MouseButton button, std::int32_t x, std::int32_t y);
  void FormMouseUp(MouseButton button, std::int32_t x, std::int32_t y);
  void FormDestroy();
  void btStartClick();
  void mmiEasyClick();
  void mmiMediumClick();
  void mmiHardClick();
  void mmiCustomClick();
  void mmiExitClick();
  void mmiAboutClick();
  void N2Click();  // «Дополнительно»: the advertisement box

  void NewGame();

  void PaintCell(Cell cell) override;
  void Repaint() override;
  void ShowMinesLeft(const std::string& caption) override;
  WindowAfterBox ShowMessage(const std::string& text, const std::string& caption,
                             MessageKind kind) override;

 private:
  TfmMain(ui::Application& application, std::unique_ptr<ui::Form> form,
          const SystemServices& services);
  [[nodiscard]] bool Construct();
  [[nodiscard]] bool FirstGame();
  [[nodiscard]] bool TryNewGame();
  void NewGameOrKeep(const LevelChecks& previousLevel);
  void ShowLevelInDialog(std::int32_t boardSize, std::int32_t numMines);
  CornerControls Corners() const;
  std::int32_t LargestCustomSize() const;
  [[nodiscard]] bool TryFitWindow(const BoardWindow& layout);
  void KeepWindowOnScreen();
  void ChooseLevel(const ui::MenuItem& level);
  void CheckLevel(const ui::MenuItem& level);
  LevelChecks LevelMarks() const;
  void DescribeBoard();
  void SetLevelMarks(const LevelChecks& marks);

  ui::Application& application_;
  std::function<std::time_t()> clock_;
  std::unique_ptr<TfmCustom> custom_;  // owned here, reached through fmCustom
};

// The main window; set before its construction plays the first game. The program itself reaches
// the window through the owner that creates it; tests and benchmarks of the whole run read it.
extern TfmMain* fmMain;

}  // namespace sotomin
