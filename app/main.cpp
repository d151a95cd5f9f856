#include "app/main.h"

#include <bit>
#include <string_view>
#include <utility>

#include "board/geometry.h"
#include "board/mines.h"
#include "view/pointer.h"

namespace sotomin {

TfmMain* fmMain = nullptr;

namespace {

// Half a cell's width in cell units: the float nearest sqrt(3)/2.
constexpr float HalfWidth = 0.8660254f;
static_assert(std::bit_cast<std::uint32_t>(HalfWidth) == 0x3F5DB3D7);

constexpr std::int32_t CellSize = 12;  // pixels from a cell's centre to each vertex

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
  design.appIcon = true;
  return design;
}

// Start-up cannot go on without its windows; nothing has been shown yet.
void ShowStartupFailure(ui::Application& application) {
  application.MessageBox("Запуск невозможен.", "Ошибка", message_flags::Ok);
}

ui::MenuItem& Checked(ui::MenuItem& item) {
  item.SetChecked(true);
  return item;
}

MouseButton BoardButton(ui::MouseButton button) {
  switch (button) {
    case ui::MouseButton::Left:
      return MouseButton::Left;
    case ui::MouseButton::Right:
      return MouseButton::Right;
    case ui::MouseButton::Middle:
      break;
  }
  return MouseButton::Middle;
}

}  // namespace

// Everything a new game changes before it asks the heap for the board, so that a board the heap
// refuses leaves the game before it exactly as it was.
struct TfmMain::Snapshot {
  float halfWidth;
  float originX;
  float originY;
  std::int32_t cellSize;
  std::int32_t boardSize;
  std::int32_t numMines;
  std::int32_t cellsLeft;
  std::int32_t minesLeft;
  bool firstMove;
  bool gameOver;
  bool leftDown;
  bool rightDown;
  RandomGenerator generator;
  std::int32_t width;
  std::int32_t height;
  ui::Rect startBounds;
  ui::Rect minesLeftBounds;
  std::string minesLeftCaption;
  std::string sizeText;
  std::string numMinesText;
  LevelChecks levels;
};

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
      N1(mmiGame.Add("-")),
      mmiExit(mmiGame.Add("Выход")),
      mmiHelp(form_->AddMenu("Инфо")),
      mmiAbout(mmiHelp.Add("О программе")),
      N2(mmiHelp.Add("Дополнительно")),
      state{.cells = CellStore(services.reallocate)},
      application_(application),
      clock_(services.clock ? services.clock : [] { return std::time(nullptr); }) {
  fmMain = this;
  form_->onPaint = [this](Canvas&) { FormPaint(); };
  form_->onMouseDown = [this](ui::MouseButton button, std::int32_t x, std::int32_t y) {
    FormMouseDown(button, x, y);
  };
  form_->onMouseUp = [this](ui::MouseButton button, std::int32_t x, std::int32_t y) {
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

void TfmMain::FormMouseDown(ui::MouseButton button, std::int32_t, std::int32_t) {
  PointerDown(state, BoardButton(button));
}

void TfmMain::FormMouseUp(ui::MouseButton button, std::int32_t x, std::int32_t y) {
  PointerUp(state, rules, BoardButton(button), x, y);
}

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
  const Snapshot previous = TakeSnapshot();
  CheckLevel(mmiCustom);
  fmCustom->ShowModal();
  NewGameOrRestore(previous);
}

void TfmMain::mmiExitClick() {
  form_->Close();
}

void TfmMain::mmiAboutClick() {
  application_.MessageBox(WithAddress("Небольшая вариация на тему сапёра."), "О программе",
                          message_flags::TaskModal | message_flags::IconInformation);
}

void TfmMain::N2Click() {
  application_.MessageBox(WithAddress("Здесь могла бы быть ваша реклама."), "Реклама",
                          message_flags::TaskModal | message_flags::IconInformation);
}

void TfmMain::NewGame() {
  NewGameOrRestore(TakeSnapshot());
}

void TfmMain::PaintCell(Cell cell) {
  sotomin::PaintCell(form_->Canvas(), state, colors, cell);
}

void TfmMain::Repaint() {
  form_->Repaint();
}

void TfmMain::ShowMinesLeft(const std::string& caption) {
  pnMinesLeft.SetCaption(caption);
}

void TfmMain::ShowMessage(const std::string& text, const std::string& caption,
                          std::uint32_t flags) {
  application_.MessageBox(text, caption, flags);
}

// Without a first board there is no game to go on with.
bool TfmMain::FirstGame() {
  if (TryNewGame()) {
    return true;
  }
  application_.MessageBox("Не хватает памяти для игрового поля.", "Ошибка",
                          message_flags::Ok | message_flags::IconError);
  return false;
}

void TfmMain::NewGameOrRestore(const Snapshot& previous) {
  if (TryNewGame()) {
    return;
  }
  // The old game comes back before the box goes up: the window repaints while it is shown, and
  // the new board's size must not meet the old cell block.
  Restore(previous);
  form_->Repaint();
  application_.MessageBox("Не хватает памяти для нового поля. Игра продолжается.", "Ошибка",
                          message_flags::Ok | message_flags::IconError | message_flags::TaskModal);
}

// False when the heap refused the board; nothing is repainted then.
bool TfmMain::TryNewGame() {
  generator.SeedRandom(static_cast<std::uint32_t>(clock_()));
  state.halfWidth = HalfWidth;
  state.leftDown = false;
  state.rightDown = false;
  state.gameOver = false;
  state.cellSize = CellSize;
  ReadLevel();
  state.minesLeft = state.numMines;
  state.cellsLeft = CellCount(state.boardSize) - state.numMines;
  state.firstMove = true;
  FitWindowToBoard();
  pnMinesLeft.SetCaption(std::to_string(state.minesLeft));
  if (!LayMines(state, generator)) {
    return false;
  }
  form_->Repaint();
  return true;
}

// The level in force and the dialog's texts give the board; the values used go back into the
// dialog, so that it opens showing them.
void TfmMain::ReadLevel() {
  const LevelSettings level =
      sotomin::ReadLevel(LevelMarks(), fmCustom->edSize.Text(), fmCustom->edNumMines.Text());
  state.boardSize = level.boardSize;
  state.numMines = level.numMines;
  fmCustom->edSize.SetText(level.sizeText);
  fmCustom->edNumMines.SetText(level.numMinesText);
}

// The panel and the Start button sit in the two upper corners the hexagon leaves free; the board
// touches the panel's right and bottom edges. The arithmetic is double, its products exact.
void TfmMain::FitWindowToBoard() {
  const std::int32_t n = state.boardSize;
  const double cellSize = state.cellSize;
  const double halfWidth = state.halfWidth;
  form_->SetSize(
      static_cast<std::int32_t>(cellSize * halfWidth * (4.0 * n - 2) + pnMinesLeft.Width() +
                                btStart.Width() + 4),
      static_cast<std::int32_t>((3.0 * n + 1.5) * cellSize + pnMinesLeft.Height() + 4 + 32));
  pnMinesLeft.SetPosition(2, 2);
  // The platform may have refused the full width: the button follows the width the window has.
  btStart.SetPosition(form_->Width() - btStart.Width() - 8, 2);
  state.originX = static_cast<float>(n * halfWidth * cellSize + (pnMinesLeft.Width() + 2));
  state.originY = static_cast<float>(pnMinesLeft.Height() + 2);
}

void TfmMain::ChooseLevel(const ui::MenuItem& level) {
  const Snapshot previous = TakeSnapshot();
  CheckLevel(level);
  NewGameOrRestore(previous);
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

TfmMain::Snapshot TfmMain::TakeSnapshot() const {
  return {.halfWidth = state.halfWidth,
          .originX = state.originX,
          .originY = state.originY,
          .cellSize = state.cellSize,
          .boardSize = state.boardSize,
          .numMines = state.numMines,
          .cellsLeft = state.cellsLeft,
          .minesLeft = state.minesLeft,
          .firstMove = state.firstMove,
          .gameOver = state.gameOver,
          .leftDown = state.leftDown,
          .rightDown = state.rightDown,
          .generator = generator,
          .width = form_->Width(),
          .height = form_->Height(),
          .startBounds = btStart.Bounds(),
          .minesLeftBounds = pnMinesLeft.Bounds(),
          .minesLeftCaption = pnMinesLeft.Caption(),
          .sizeText = fmCustom->edSize.Text(),
          .numMinesText = fmCustom->edNumMines.Text(),
          .levels = LevelMarks()};
}

void TfmMain::Restore(const Snapshot& snapshot) {
  state.halfWidth = snapshot.halfWidth;
  state.originX = snapshot.originX;
  state.originY = snapshot.originY;
  state.cellSize = snapshot.cellSize;
  state.boardSize = snapshot.boardSize;
  state.numMines = snapshot.numMines;
  state.cellsLeft = snapshot.cellsLeft;
  state.minesLeft = snapshot.minesLeft;
  state.firstMove = snapshot.firstMove;
  state.gameOver = snapshot.gameOver;
  state.leftDown = snapshot.leftDown;
  state.rightDown = snapshot.rightDown;
  generator = snapshot.generator;
  form_->SetSize(snapshot.width, snapshot.height);
  btStart.SetBounds(snapshot.startBounds);
  pnMinesLeft.SetBounds(snapshot.minesLeftBounds);
  pnMinesLeft.SetCaption(snapshot.minesLeftCaption);
  fmCustom->edSize.SetText(snapshot.sizeText);
  fmCustom->edNumMines.SetText(snapshot.numMinesText);
  mmiEasy.SetChecked(snapshot.levels.easy);
  mmiMedium.SetChecked(snapshot.levels.medium);
  mmiHard.SetChecked(snapshot.levels.hard);
  mmiCustom.SetChecked(snapshot.levels.custom);
}

}  // namespace sotomin
