#include "app/main.h"

#include <algorithm>
#include <new>
#include <string_view>
#include <utility>

#include "app/design.h"
#include "app/resources/icon_data.h"
#include "board/geometry.h"
#include "board/mines.h"
#include "view/pointer.h"
#include "view/screen_geometry.h"

namespace sotomin {

TfmMain* fmMain = nullptr;

namespace {

constexpr ui::MessageStyle InformationBox{.icon = ui::MessageIcon::Information, .taskModal = true};
constexpr ui::MessageStyle ErrorBox{.icon = ui::MessageIcon::Error, .taskModal = true};

std::string WithAddress(std::string_view text) {
  return std::string(text) + " " + AuthorAddress;
}

ui::FormDesign MainDesign() {
  ui::FormDesign design;
  design.caption = std::string("Сотомин (") + AuthorAddress + ")";
  design.left = 353;
  design.top = 170;
  design.clientWidth = 578;  // every new game sizes the window to its board
  design.clientHeight = 508;
  design.fixedFrame = true;
  design.font = DesignFont;
  design.icon = {.ico = icon_data::Ico, .png = icon_data::Png};
  return design;
}

// Start-up cannot go on without its windows; nothing has been shown yet.
void ShowStartupFailure(ui::Application& application) {
  application.MessageBox("Запуск невозможен.", "Ошибка", {});
}

ui::MenuItem& Checked(ui::MenuItem& item) {
  item.SetChecked(true);
  return item;
}

}  // namespace

std::unique_ptr<TfmMain> TfmMain::Create(ui::Application& application,
                                         const SystemServices& services) {
  std::unique_ptr<ui::Form> form = application.CreateForm(MainDesign(), nullptr);
  if (form == nullptr) {
    ShowStartupFailure(application);
    return nullptr;
  }
  std::unique_ptr<TfmMain> window(new TfmMain(application, std::move(form), services));
  if (!window->Construct()) {
    return nullptr;
  }
  return window;
}

// The components are added in tab order: the Start button, then the panel.
TfmMain::TfmMain(ui::Application& application, std::unique_ptr<ui::Form> form,
                 const SystemServices& services)
    : form_(std::move(form)),
      btStart(form_->AddButton({.bounds = {240, 56, 64, 32}, .caption = "Поехали"})),
      pnMinesLeft(form_->AddPanel({.bounds = {32, 48, 64, 32},
                                   .caption = "0",
                                   .loweredBevel = true,
                                   .hint = "Number of mines"})),
      mmiGame(form_->AddMenu("Игра")),
      mmiEasy(mmiGame.Add("Легкотня")),
      mmiMedium(Checked(mmiGame.Add("Потруднее"))),
      mmiHard(mmiGame.Add("Не отгадаете")),
      mmiCustom(mmiGame.Add("Вам решать...")),
      N1(mmiGame.AddSeparator()),
      mmiExit(mmiGame.Add("Выход")),
      mmiHelp(form_->AddMenu("Инфо")),
      mmiAbout(mmiHelp.Add("О программе")),
      N2(mmiHelp.Add("Дополнительно")),
      state{.cells = CellStore(services.reallocate)},
      application_(application),
      clock_(services.clock ? services.clock : [] { return std::time(nullptr); }) {
  fmMain = this;
  form_->onPaint = [this](Canvas&) { FormPaint(); };
  form_->onMouseDown = [this](MouseButton button, std::int32_t x, std::int32_t y) {
    FormMouseDown(button, x, y);
  };
  form_->onMouseUp = [this](MouseButton button, std::int32_t x, std::int32_t y) {
    FormMouseUp(button, x, y);
  };
  form_->onDestroy = [this] { FormDestroy(); };
  btStart.onClick = [this] { btStartClick(); };
  mmiEasy.onClick = [this] { mmiEasyClick(); };
  mmiMedium.onClick = [this] { mmiMediumClick(); };
  mmiHard.onClick = [this] { mmiHardClick(); };
  mmiCustom.onClick = [this] { mmiCustomClick(); };
  mmiExit.onClick = [this] { mmiExitClick(); };
  mmiAbout.onClick = [this] { mmiAboutClick(); };
  N2.onClick = [this] { N2Click(); };
}

// The dialog exists before the first game, which writes the values in force into its edits.
bool TfmMain::Construct() {
  custom_ = TfmCustom::Create(application_, *form_);
  fmCustom = custom_.get();
  if (custom_ == nullptr) {
    ShowStartupFailure(application_);
    return false;
  }
  return FirstGame();
}

TfmMain::~TfmMain() {
  // The dialog goes before its owner, and the window before the state its destroy event frees.
  custom_.reset();
  fmCustom = nullptr;
  form_.reset();
  fmMain = nullptr;
}

void TfmMain::FormPaint() {
  PaintBoard(form_->Canvas(), state, colors);
}

void TfmMain::FormMouseDown(MouseButton button, std::int32_t, std::int32_t) {
  PointerDown(state, button);
}

void TfmMain::FormMouseUp(MouseButton button, std::int32_t x, std::int32_t y) {
  PointerUp(state, rules, button, x, y);
}

// The board goes with the window: once it has gone, no rule touches the cells.
void TfmMain::FormDestroy() {
  state.cells.Release();
}

void TfmMain::btStartClick() {
  NewGame();
}

void TfmMain::mmiEasyClick() {
  ChooseLevel(mmiEasy);
}

void TfmMain::mmiMediumClick() {
  ChooseLevel(mmiMedium);
}

void TfmMain::mmiHardClick() {
  ChooseLevel(mmiHard);
}

// The dialog's modal result does not matter: however it was closed, its texts are read.
void TfmMain::mmiCustomClick() {
  const LevelChecks previous = LevelMarks();
  CheckLevel(mmiCustom);
  fmCustom->ShowModal();
  // Closing the main window closes the dialog too, and the board is gone then.
  if (!form_->WindowGone()) {
    NewGameOrKeep(previous);
  }
}

void TfmMain::mmiExitClick() {
  form_->Close();
}

void TfmMain::mmiAboutClick() {
  application_.MessageBox(WithAddress("Небольшая вариация на тему сапёра."), "О программе",
                          InformationBox);
}

void TfmMain::N2Click() {
  application_.MessageBox(WithAddress("Здесь могла бы быть ваша реклама."), "Реклама",
                          InformationBox);
}

void TfmMain::NewGame() {
  NewGameOrKeep(LevelMarks());
}

void TfmMain::PaintCell(Cell cell) {
  sotomin::PaintCell(form_->Canvas(), state, colors, cell);
}

void TfmMain::Repaint() {
  form_->Repaint();
}

void TfmMain::ShowMinesLeft(const std::string& caption) {
  pnMinesLeft.SetCaption(caption);
  DescribeBoard();
}

WindowAfterBox TfmMain::ShowMessage(const std::string& text, const std::string& caption,
                                    MessageKind kind) {
  application_.MessageBox(
      text, caption,
      {.icon = kind == MessageKind::Error ? ui::MessageIcon::Error : ui::MessageIcon::None,
       .taskModal = true});
  return form_->WindowGone() ? WindowAfterBox::Closed : WindowAfterBox::Open;
}

// Without a first board there is no game to go on with.
bool TfmMain::FirstGame() {
  if (TryNewGame()) {
    return true;
  }
  application_.MessageBox("Не хватает памяти для игрового поля.", "Ошибка",
                          {.icon = ui::MessageIcon::Error});
  return false;
}

// A board the heap refuses leaves the game being played: only the level's check mark and the
// dialog's texts had changed, and they go back.
void TfmMain::NewGameOrKeep(const LevelChecks& previousLevel) {
  if (TryNewGame()) {
    return;
  }
  SetLevelMarks(previousLevel);
  ShowLevelInDialog(state.boardSize, state.numMines);
  // The game that goes on shows again in full before the box goes up.
  form_->Repaint();
  application_.MessageBox("Не хватает памяти для нового поля. Игра продолжается.", "Ошибка",
                          ErrorBox);
}

// False when the heap refused the board or the window's picture at its size; nothing has
// changed then. Both are obtained first, so the game on the screen stays whole until the new one
// replaces it: the window takes the board's size, and goes back to the game's if the block is
// refused.
bool TfmMain::TryNewGame() {
  const LevelSettings level = ReadLevel(LevelMarks(), fmCustom->edSize.Text(),
                                        fmCustom->edNumMines.Text(), LargestCustomSize());
  const BoardWindow layout = BoardWindowFor(level.boardSize, Corners());
  if (!TryFitWindow(layout)) {
    return false;
  }
  if (!state.cells.Resize(CellCount(level.boardSize))) {
    if (!state.cells.empty()) {
      static_cast<void>(TryFitWindow(BoardWindowFor(state.boardSize, Corners())));
    }
    return false;
  }
  generator.SeedRandom(static_cast<std::uint32_t>(clock_()));
  state.halfWidth = HalfWidth;
  state.leftDown = false;
  state.rightDown = false;
  state.gameOver = false;
  state.cellSize = CellSize;
  state.boardSize = level.boardSize;
  state.numMines = level.numMines;
  ShowLevelInDialog(level.boardSize, level.numMines);
  state.minesLeft = state.numMines;
  state.cellsLeft = CellCount(state.boardSize) - state.numMines;
  state.firstMove = true;
  state.originX = layout.originX;
  state.originY = layout.originY;
  pnMinesLeft.SetCaption(std::to_string(state.minesLeft));
  DescribeBoard();
  // The block already has the board's size, so laying the mines asks the heap for nothing.
  static_cast<void>(LayMines(state, generator));
  form_->Repaint();
  return true;
}

// The values in force go back into the dialog, so that it opens showing them.
void TfmMain::ShowLevelInDialog(std::int32_t boardSize, std::int32_t numMines) {
  fmCustom->edSize.SetText(std::to_string(boardSize));
  fmCustom->edNumMines.SetText(std::to_string(numMines));
}

CornerControls TfmMain::Corners() const {
  return {.panelWidth = pnMinesLeft.Width(),
          .panelHeight = pnMinesLeft.Height(),
          .buttonWidth = btStart.Width()};
}

// A custom board larger than the screen could never be played to its end: its lower cells and
// the Start button would lie off the screen.
std::int32_t TfmMain::LargestCustomSize() const {
  const ui::Rect area = form_->WorkArea();
  return LargestBoardFitting(area.width, area.height, Corners());
}

// A window whose picture at that size the heap refuses keeps the size it had. Never inlined: on
// the web only the functions that the build names catch exceptions (cmake/SotominWeb.cmake).
[[gnu::noinline]] bool TfmMain::TryFitWindow(const BoardWindow& layout) {
  try {
    form_->SetSize(layout.width, layout.height);
  } catch (const std::bad_alloc&) {
    return false;
  }
  KeepWindowOnScreen();
  pnMinesLeft.SetPosition(2, 2);
  // The platform may have refused the full width: the button follows the width the window has.
  btStart.SetPosition(form_->Width() - btStart.Width() - 8, 2);
  return true;
}

// A window that grew past the right or bottom edge of the work area moves left and up just enough
// to fit, never past the left or top edge; one that fits stays where it is.
void TfmMain::KeepWindowOnScreen() {
  const ui::Rect area = form_->WorkArea();
  std::int32_t left = form_->Left();
  std::int32_t top = form_->Top();
  if (left + form_->Width() > area.left + area.width) {
    left = std::max(area.left, area.left + area.width - form_->Width());
  }
  if (top + form_->Height() > area.top + area.height) {
    top = std::max(area.top, area.top + area.height - form_->Height());
  }
  if (left != form_->Left() || top != form_->Top()) {
    form_->SetPosition(left, top);
  }
}

void TfmMain::ChooseLevel(const ui::MenuItem& level) {
  const LevelChecks previous = LevelMarks();
  CheckLevel(level);
  NewGameOrKeep(previous);
}

// In the fixed order Easy, Medium, Hard, Custom: the chosen item on, the others off.
void TfmMain::CheckLevel(const ui::MenuItem& level) {
  for (ui::MenuItem* item : {&mmiEasy, &mmiMedium, &mmiHard, &mmiCustom}) {
    item->SetChecked(item == &level);
  }
}

LevelChecks TfmMain::LevelMarks() const {
  return {.easy = mmiEasy.Checked(),
          .medium = mmiMedium.Checked(),
          .hard = mmiHard.Checked(),
          .custom = mmiCustom.Checked()};
}

// A screen reader's account of the board, which the player reads from the menu's mark, the
// board's size and the panel.
void TfmMain::DescribeBoard() {
  std::string level;
  for (const ui::MenuItem* item : {&mmiEasy, &mmiMedium, &mmiHard, &mmiCustom}) {
    if (item->Checked()) {
      level = item->Caption();
    }
  }
  form_->DescribeCanvas("Игровое поле", "Уровень «" + level + "», поле со стороной " +
                                            std::to_string(state.boardSize) +
                                            ", осталось мин: " + std::to_string(state.minesLeft));
}

void TfmMain::SetLevelMarks(const LevelChecks& marks) {
  mmiEasy.SetChecked(marks.easy);
  mmiMedium.SetChecked(marks.medium);
  mmiHard.SetChecked(marks.hard);
  mmiCustom.SetChecked(marks.custom);
}

}  // namespace sotomin
