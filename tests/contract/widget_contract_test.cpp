/*
 * Runs forms, menus, controls, message boxes and canvases through a platform's driver and compares
 * the events and pixels that come back. Each test gets a new driver from MakeWidgetDriver, builds
 * its forms through that driver's application, hooks handlers that count or log, and then acts as
 * the player would. ShowModal, MessageBox and Run hold up the test body until they end, so what
 * must happen meanwhile is handed to the driver first, through WhenModalOpens or Post. The
 * handlers hold references to the test's locals, which have to outlive the events that reach them.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/contract/widget_driver.h"
#include "ui/widgets.h"

// What every backend of the widget layer does, checked by its effects through the backend's
// driver: the same cases on every platform.
namespace sotomin::ui::contract {
namespace {

// TColor holds blue, green and red from the high byte down, so this is blue and green at 128 with
// no red. Swapping red and blue turns it into Olive, so a pixel read in the wrong byte order does
// not pass for the right colour.
constexpr TColor Teal = 0x00808000;
constexpr TColor Olive = 0x00008080;

// The width and height are those of the client area; borders, title and menu bar come on top of
// them. Position, font and the missing minimize box are the same for all forms here.
FormDesign Design(const std::string& caption, std::int32_t clientWidth, std::int32_t clientHeight) {
  FormDesign design;
  design.caption = caption;
  design.left = 40;
  design.top = 40;
  design.clientWidth = clientWidth;
  design.clientHeight = clientHeight;
  design.minimizeBox = false;
  design.font = {.family = "MS Sans Serif", .pixelHeight = 11};
  return design;
}

// A square from (left, top) to (left + side, top + side), filled with the brush.
void FillSquare(Canvas& canvas, TColor color, std::int32_t left, std::int32_t top,
                std::int32_t side) {
  const std::array<Point, 4> square = {Point{left, top}, Point{left + side, top},
                                       Point{left + side, top + side}, Point{left, top + side}};
  canvas.SetPenWidth(1);
  // With the pen in the brush's colour, the outline also covers the right and bottom edges, which
  // a polygon's fill leaves out. The tests read pixels well inside the square, so they do not
  // depend on its exact edge.
  canvas.SetPenColor(color);
  canvas.SetBrushColor(color);
  canvas.Polygon(square);
}

class WidgetContract : public ::testing::Test {
 protected:
  void SetUp() override { driver_ = MakeWidgetDriver(); }

  std::unique_ptr<Form> CreateForm(const FormDesign& design, Form* owner = nullptr) {
    std::unique_ptr<Form> form = App().CreateForm(design, owner);
    // ASSERT_NE cannot be used here, because it returns without a value and this function has a
    // result.
    EXPECT_NE(form, nullptr);
    return form;
  }

  Application& App() { return driver_->App(); }
  WidgetDriver& Driver() { return *driver_; }

 private:
  // The forms are locals of the test bodies, so they are destroyed before the fixture and its
  // driver.
  std::unique_ptr<WidgetDriver> driver_;
};

TEST_F(WidgetContract, OuterSizeIsClassicAroundTheDesignedClientArea) {
  const auto dialog = CreateForm(Design("Выбор", 246, 101));
  EXPECT_EQ(dialog->ClientWidth(), 246);
  EXPECT_EQ(dialog->ClientHeight(), 101);
  // Without a menu the frame adds 3 pixels on each side, 246 + 6 = 252, and 22 + 3 in height, 101
  // + 25 = 126.
  EXPECT_EQ(dialog->Width(), 252);
  EXPECT_EQ(dialog->Height(), 126);

  const auto main = CreateForm(Design("Окно", 578, 508));
  main->AddMenu("Игра").Add("Выход");
  Driver().Show(*main);
  EXPECT_EQ(main->ClientWidth(), 578) << "the designed client size holds with the menu bar";
  EXPECT_EQ(main->ClientHeight(), 508);
  // The menu bar adds 19 pixels to the outer height, 552 in all, instead of taking them from the
  // client area.
  EXPECT_EQ(main->Height(), 508 + 22 + 3 + 19);

  // SetSize takes the outer size, so the frame and menu bar now come off it: 526 - 6 = 520 wide
  // and 446 - 44 = 402 high.
  main->SetSize(526, 446);
  EXPECT_EQ(main->Width(), 526);
  EXPECT_EQ(main->Height(), 446);
  EXPECT_EQ(main->ClientWidth(), 520);
  EXPECT_EQ(main->ClientHeight(), 402);
  main->SetSize(319, 266);
  EXPECT_EQ(main->ClientWidth(), 313);
  EXPECT_EQ(main->ClientHeight(), 222);
}

TEST_F(WidgetContract, FormMovesWithinItsWorkArea) {
  const auto form = CreateForm(Design("Окно", 200, 100));
  Driver().Show(*form);
  const Rect area = form->WorkArea();
  // Room enough for the move below: the form is 206 by 125 outside, so from an offset of (30, 20)
  // it reaches 236 by 145.
  EXPECT_GT(area.width, 300);
  EXPECT_GT(area.height, 200);

  // Offsets are taken from the work area's own corner, which need not be (0, 0), for instance with
  // a taskbar at the top or left.
  form->SetPosition(area.left + 30, area.top + 20);
  EXPECT_EQ(form->Left(), area.left + 30);
  EXPECT_EQ(form->Top(), area.top + 20);
}

TEST_F(WidgetContract, CaptionsAndTextsRoundTrip) {
  const auto form = CreateForm(Design("Сотомин (ёж)", 300, 120));
  Button& button = form->AddButton({.bounds = {10, 10, 64, 32}, .caption = "Поехали"});
  Panel& panel = form->AddPanel({.bounds = {80, 10, 64, 32},
                                 .caption = "43",
                                 .loweredBevel = true,
                                 .hint = "Number of mines"});
  Label& label = form->AddLabel({.bounds = {10, 50, 60, 13}, .caption = "Кол-во мин"});
  Edit& edit = form->AddEdit({.bounds = {80, 50, 121, 21}, .text = "10"});

  // The Cyrillic texts, "ё" included, must come back byte for byte as UTF-8, whatever encoding the
  // platform uses inside.
  EXPECT_EQ(form->Caption(), "Сотомин (ёж)");
  EXPECT_EQ(button.Caption(), "Поехали");
  EXPECT_EQ(panel.Caption(), "43");
  EXPECT_EQ(panel.Hint(), "Number of mines");
  EXPECT_EQ(label.Caption(), "Кол-во мин");
  EXPECT_EQ(edit.Text(), "10");
  EXPECT_EQ(button.Bounds(), (Rect{10, 10, 64, 32}));
  EXPECT_EQ(edit.Bounds(), (Rect{80, 50, 121, 21}));

  panel.SetCaption("-7");
  edit.SetText("Размерчик 100");
  EXPECT_EQ(panel.Caption(), "-7");
  EXPECT_EQ(edit.Text(), "Размерчик 100");
  // Moving a control changes its corner and keeps its size of 64 by 32.
  button.SetPosition(200, 2);
  EXPECT_EQ(button.Bounds(), (Rect{200, 2, 64, 32}));
}

TEST_F(WidgetContract, CheckMarksChangeOnlyThroughSetChecked) {
  const auto form = CreateForm(Design("Окно", 200, 100));
  MenuItem& game = form->AddMenu("Игра");
  MenuItem& easy = game.Add("Легкотня");
  MenuItem& medium = game.Add("Потруднее");
  MenuItem& separator = game.AddSeparator();
  MenuItem& exit = game.Add("Выход");
  std::vector<std::string> chosen;
  easy.onClick = [&] { chosen.push_back("easy"); };
  medium.onClick = [&] { chosen.push_back("medium"); };
  Driver().Show(*form);

  EXPECT_EQ(game.Caption(), "Игра");
  EXPECT_EQ(separator.Caption(), "-");
  EXPECT_EQ(exit.Caption(), "Выход");
  EXPECT_FALSE(easy.Checked());
  // Both items are marked at once, which a radio group would not allow.
  medium.SetChecked(true);
  easy.SetChecked(true);
  EXPECT_TRUE(medium.Checked()) << "no item is grouped with another";
  EXPECT_TRUE(easy.Checked());

  // Both marks are on when the items are chosen, so a backend that toggles a mark on a click would
  // clear it and fail the check below. The log's order also shows that each choice reaches its own
  // item's handler.
  Driver().Choose(medium);
  Driver().Choose(easy);
  EXPECT_EQ(chosen, (std::vector<std::string>{"medium", "easy"}));
  EXPECT_TRUE(medium.Checked()) << "choosing an item leaves its mark alone";
  medium.SetChecked(false);
  EXPECT_FALSE(medium.Checked());
  EXPECT_TRUE(easy.Checked());
}

TEST_F(WidgetContract, OnlyADropDownHoldsItems) {
  const auto form = CreateForm(Design("Окно", 200, 100));
  MenuItem& game = form->AddMenu("Игра");
  MenuItem& exit = game.Add("Выход");
  MenuItem& separator = game.AddSeparator();

  // A command and a separator both refuse children with an exception, whichever way the child is
  // added.
  for (MenuItem* item : {&exit, &separator}) {
    EXPECT_THROW(item->Add("Ещё"), std::logic_error) << item->Caption();
    EXPECT_THROW(item->AddSeparator(), std::logic_error) << item->Caption();
  }
  std::int32_t chosen = 0;
  exit.onClick = [&] { ++chosen; };
  Driver().Show(*form);
  // Choosing the item after the refused additions shows that they did not turn it into a submenu,
  // which would no longer raise a click.
  Driver().Choose(exit);
  EXPECT_EQ(chosen, 1) << "the command is still one";
}

TEST_F(WidgetContract, RunReturnsWhenTheMainFormCloses) {
  auto form = CreateForm(Design("Окно", 200, 100));
  MenuItem& exit = form->AddMenu("Игра").Add("Выход");
  exit.onClick = [&] { form->Close(); };
  std::int32_t destroyed = 0;
  form->onDestroy = [&] { ++destroyed; };

  // The choice is posted beforehand because Run does not return until the form has closed, so
  // nothing after it could close the form.
  Driver().Post([&] { Driver().Choose(exit); });
  App().Run(*form);
  EXPECT_EQ(destroyed, 1) << "the main form's window goes when it closes";
  // The form object outlives its window. Destroying it here, while the counter still exists, shows
  // that the event raised during Run is not repeated.
  form.reset();
  EXPECT_EQ(destroyed, 1) << "and its destroy event is not raised twice";
}

TEST_F(WidgetContract, CloseBoxEndsTheMainForm) {
  const auto form = CreateForm(Design("Окно", 200, 100));
  std::int32_t destroyed = 0;
  form->onDestroy = [&] { ++destroyed; };

  // The same ending as through the menu, but begun from the window's frame, with no handler
  // calling Close.
  Driver().Post([&] { Driver().CloseBox(*form); });
  App().Run(*form);
  EXPECT_EQ(destroyed, 1);
}

// The main form closed from outside while a task-modal box is up goes then, and Run ends once the
// box is closed, with no event for the form after its destroy event.
TEST_F(WidgetContract, MainFormClosedWhileABoxIsUpGoesAndRunEnds) {
  auto form = CreateForm(Design("Окно", 200, 100));
  std::vector<std::string> events;
  form->onDestroy = [&] { events.push_back("destroyed"); };
  // Paints are logged only after the destroy event, so ordinary ones do not disturb the expected
  // list, while a late one adds an entry and fails the comparison.
  form->onPaint = [&](Canvas&) {
    if (!events.empty()) {
      events.push_back("painted");
    }
  };

  bool requested = false;
  Driver().Post([&] {
    // The callback has to be set before the box opens, since MessageBox returns only after the box
    // has closed. RequestClose reports whether the platform has such a request at all.
    Driver().WhenModalOpens([&] { requested = Driver().RequestClose(*form); });
    App().MessageBox("Вы проиграли.", "Увы!", {.icon = MessageIcon::Error, .taskModal = true});
    events.push_back("box closed");
    // Without an outside request the form is still open, and Run would not end unless it is closed
    // here.
    if (!requested) {
      form->Close();
    }
  });
  App().Run(*form);
  // The skip comes after Run, when the fallback has already closed the form.
  if (!requested) {
    GTEST_SKIP() << "nothing outside the program closes a window on this platform";
  }
  events.push_back("run returned");
  form.reset();
  // "destroyed" standing before "box closed" shows that the window went while the box was still
  // up, not once it was dismissed.
  EXPECT_EQ(events, (std::vector<std::string>{"destroyed", "box closed", "run returned"}));
}

TEST_F(WidgetContract, ModalFormDisablesItsOwnerAndReturnsWhenClosed) {
  const auto owner = CreateForm(Design("Окно", 300, 200));
  const auto dialog = CreateForm(Design("Выбор", 246, 101), owner.get());
  Button& ok = dialog->AddButton({.bounds = {90, 73, 75, 25}, .caption = "OK", .isDefault = true});
  ok.onClick = [&] { dialog->Close(); };
  Button& start = owner->AddButton({.bounds = {2, 2, 64, 32}, .caption = "Поехали"});
  MenuItem& item = owner->AddMenu("Игра").Add("Легкотня");
  // One counter takes the button, the menu item and both mouse events, so a single input getting
  // through by any of these ways makes it nonzero.
  std::int32_t ownerInputs = 0;
  start.onClick = [&] { ++ownerInputs; };
  item.onClick = [&] { ++ownerInputs; };
  owner->onMouseDown = [&](MouseButton, std::int32_t, std::int32_t) { ++ownerInputs; };
  owner->onMouseUp = [&](MouseButton, std::int32_t, std::int32_t) { ++ownerInputs; };
  std::int32_t ownerPaints = 0;
  owner->onPaint = [&](Canvas&) { ++ownerPaints; };
  Driver().Show(*owner);

  bool wasUp = false;
  Driver().WhenModalOpens([&] {
    wasUp = true;
    // The point (150, 150) lies in the client area and clear of the button, which ends at (66,
    // 34), so the press would go to the form itself.
    Driver().Press(*owner, MouseButton::Left, 150, 150);
    Driver().Release(*owner, MouseButton::Left, 150, 150);
    Driver().Click(start);
    Driver().Choose(item);
    const std::int32_t paintsBefore = ownerPaints;
    owner->Repaint();
    EXPECT_GT(ownerPaints, paintsBefore) << "the owner still repaints";
  });
  dialog->ShowModal();
  // Without this check, a callback that did not run would leave the counter at zero and the test
  // would pass without having tried anything.
  EXPECT_TRUE(wasUp);
  EXPECT_EQ(ownerInputs, 0) << "the owner takes no input while the dialog is up";

  // The same click that was refused now counts, so the zero above came from the dialog and not
  // from a button that cannot be clicked.
  Driver().Click(start);
  EXPECT_EQ(ownerInputs, 1) << "and takes it again once the dialog has closed";
}

TEST_F(WidgetContract, ModalFormShowsAgainAfterItsClose) {
  const auto owner = CreateForm(Design("Окно", 300, 200));
  const auto dialog = CreateForm(Design("Выбор", 246, 101), owner.get());
  Edit& edit = dialog->AddEdit({.bounds = {105, 5, 121, 21}, .text = "10"});
  Button& ok = dialog->AddButton({.bounds = {90, 73, 75, 25}, .caption = "OK", .isDefault = true});
  ok.onClick = [&] { dialog->Close(); };
  Driver().Show(*owner);

  // The second round needs Close to have hidden the dialog and kept its window and controls. The
  // text is read after ShowModal returns, so it must also survive the closing.
  for (const char* text : {"5", "13"}) {
    Driver().WhenModalOpens([&] { edit.SetText(text); });
    dialog->ShowModal();
    EXPECT_EQ(edit.Text(), text);
  }
}

TEST_F(WidgetContract, MessageBoxBlocksUntilClosedWhileTheFormsRepaint) {
  const auto form = CreateForm(Design("Окно", 200, 100));
  std::int32_t paints = 0;
  form->onPaint = [&](Canvas&) { ++paints; };
  Driver().Show(*form);

  std::vector<std::string> events;
  Driver().WhenModalOpens([&] {
    events.push_back("up");
    // The count is taken just before Repaint, because the form may already have painted when it
    // was shown or when the box opened.
    const std::int32_t paintsBefore = paints;
    form->Repaint();
    EXPECT_GT(paints, paintsBefore) << "the form still repaints";
  });
  App().MessageBox("Небольшая вариация на тему сапёра.", "О программе",
                   {.icon = MessageIcon::Information, .taskModal = true});
  events.push_back("returned");
  // "returned" would come first, or "up" be missing, if MessageBox did not wait for the box to
  // close.
  EXPECT_EQ(events, (std::vector<std::string>{"up", "returned"}));
}

TEST_F(WidgetContract, TaskModalBoxKeepsInputFromTheForms) {
  const auto form = CreateForm(Design("Окно", 200, 100));
  std::int32_t inputs = 0;
  // Only releases are counted, so a press and release make one input.
  form->onMouseUp = [&](MouseButton, std::int32_t, std::int32_t) { ++inputs; };
  Driver().Show(*form);

  Driver().WhenModalOpens([&] {
    Driver().Press(*form, MouseButton::Left, 50, 50);
    Driver().Release(*form, MouseButton::Left, 50, 50);
  });
  App().MessageBox("Вы проиграли.", "Увы!", {.icon = MessageIcon::Error, .taskModal = true});
  EXPECT_EQ(inputs, 0);
  // The same gesture at the same point arrives once the box is gone, which shows that the box was
  // what held it back.
  Driver().Press(*form, MouseButton::Left, 50, 50);
  Driver().Release(*form, MouseButton::Left, 50, 50);
  EXPECT_EQ(inputs, 1);
}

// One entry of the mouse log; the defaulted comparison lets whole logs be compared, order
// included.
struct MouseEvent {
  bool down = false;
  MouseButton button = MouseButton::Left;
  std::int32_t x = 0;
  std::int32_t y = 0;

  friend bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

TEST_F(WidgetContract, MouseEventsInClientCoordinatesAndReleasesOutsideArrive) {
  const auto form = CreateForm(Design("Окно", 200, 100));
  // The menu bar is here to separate client from window coordinates: a y counted from the bar or
  // the frame would not match what the driver sent.
  form->AddMenu("Игра");
  std::vector<MouseEvent> events;
  form->onMouseDown = [&](MouseButton button, std::int32_t x, std::int32_t y) {
    events.push_back({true, button, x, y});
  };
  form->onMouseUp = [&](MouseButton button, std::int32_t x, std::int32_t y) {
    events.push_back({false, button, x, y});
  };
  Driver().Show(*form);

  Driver().Press(*form, MouseButton::Left, 10, 20);
  Driver().Release(*form, MouseButton::Left, 11, 21);
  Driver().Press(*form, MouseButton::Middle, 30, 40);
  Driver().Release(*form, MouseButton::Middle, 30, 40);
  Driver().Press(*form, MouseButton::Right, 190, 90);
  // The press at (190, 90) is inside the 200 by 100 client area and the release outside it, so the
  // form must hold on to the mouse while a button is down.
  Driver().Release(*form, MouseButton::Right, 230, 120);  // beyond the right and bottom edges
  Driver().Press(*form, MouseButton::Left, 5, 5);
  // Coordinates have to stay signed: -12 read as an unsigned 16-bit number would arrive as 65524.
  Driver().Release(*form, MouseButton::Left, -12, -7);  // beyond the left and top edges

  const std::vector<MouseEvent> expected = {
      {true, MouseButton::Left, 10, 20},   {false, MouseButton::Left, 11, 21},
      {true, MouseButton::Middle, 30, 40}, {false, MouseButton::Middle, 30, 40},
      {true, MouseButton::Right, 190, 90}, {false, MouseButton::Right, 230, 120},
      {true, MouseButton::Left, 5, 5},     {false, MouseButton::Left, -12, -7}};
  EXPECT_EQ(events, expected);
}

TEST_F(WidgetContract, DrawingOutsideThePaintEventIsOnTheScreenOnceFlushed) {
  const auto form = CreateForm(Design("Окно", 200, 100));
  form->AddMenu("Игра");
  Driver().Show(*form);

  FillSquare(form->Canvas(), Teal, 20, 20, 30);
  form->Canvas().Flush();
  EXPECT_EQ(Driver().Pixel(*form, 35, 35), Teal);
  // The first square lies inside the teal one and the second apart from it, so one flush has to
  // bring two separate places to the screen.
  FillSquare(form->Canvas(), Olive, 30, 30, 10);
  FillSquare(form->Canvas(), Olive, 60, 30, 10);
  form->Canvas().Flush();
  EXPECT_EQ(Driver().Pixel(*form, 35, 35), Olive);
  EXPECT_EQ(Driver().Pixel(*form, 65, 35), Olive);
  // This point is in the teal square, from 20 to 50, but outside the olive one, from 30 to 40, so
  // earlier drawing must survive a later flush.
  EXPECT_EQ(Driver().Pixel(*form, 25, 25), Teal);
}

TEST_F(WidgetContract, RepaintRunsThePaintEventBeforeItReturns) {
  const auto form = CreateForm(Design("Окно", 200, 100));
  TColor fill = Teal;
  std::int32_t paints = 0;
  // The handler reads the colour by reference, so changing it between two repaints shows which run
  // of the handler the pixel came from. It does not flush: the backend puts the drawing on the
  // screen after the paint event.
  form->onPaint = [&](Canvas& canvas) {
    ++paints;
    FillSquare(canvas, fill, 60, 10, 40);
  };
  Driver().Show(*form);

  const std::int32_t paintsBefore = paints;
  form->Repaint();
  EXPECT_GT(paints, paintsBefore);
  EXPECT_EQ(Driver().Pixel(*form, 80, 30), Teal);
  fill = Olive;
  form->Repaint();
  EXPECT_EQ(Driver().Pixel(*form, 80, 30), Olive);
}

TEST_F(WidgetContract, TextIsMeasuredInTheDesignFont) {
  const auto form = CreateForm(Design("Окно", 200, 100));
  Driver().Show(*form);
  Canvas& canvas = form->Canvas();
  // Platforms render the font with different metrics, so the width of a digit and the text height
  // are held to ranges. Two digits must still be exactly twice as wide as one.
  const std::int32_t digit = canvas.TextWidth("0");
  EXPECT_GT(digit, 3);
  EXPECT_LT(digit, 10);
  EXPECT_EQ(canvas.TextWidth("00"), 2 * digit);
  EXPECT_GE(canvas.TextHeight("0"), 11);
  EXPECT_LE(canvas.TextHeight("0"), 16);
}

TEST_F(WidgetContract, DestroyingAFormRaisesItsDestroyEventOnce) {
  auto owner = CreateForm(Design("Окно", 300, 200));
  auto dialog = CreateForm(Design("Выбор", 246, 101), owner.get());
  std::vector<std::string> destroyed;
  owner->onDestroy = [&] { destroyed.push_back("owner"); };
  dialog->onDestroy = [&] { destroyed.push_back("dialog"); };
  Driver().Show(*owner);

  dialog->Close();
  EXPECT_TRUE(destroyed.empty()) << "a form that is not the main form only hides when closed";
  // Each form is reset by hand while the list still exists: it is declared after the forms, so at
  // the end of the scope it would go before them.
  dialog.reset();
  EXPECT_EQ(destroyed, (std::vector<std::string>{"dialog"}));
  owner.reset();
  EXPECT_EQ(destroyed, (std::vector<std::string>{"dialog", "owner"}));
}

TEST_F(WidgetContract, DestroyingAnOwnerEndsTheFormsItOwnsFirst) {
  auto owner = CreateForm(Design("Окно", 300, 200));
  auto dialog = CreateForm(Design("Выбор", 246, 101), owner.get());
  std::vector<std::string> destroyed;
  owner->onDestroy = [&] { destroyed.push_back("owner"); };
  dialog->onDestroy = [&] { destroyed.push_back("dialog"); };

  // The dialog's window goes with its owner's, and its destroy event comes first, though the test
  // still holds the dialog object.
  owner.reset();
  EXPECT_EQ(destroyed, (std::vector<std::string>{"dialog", "owner"}));
  dialog->Repaint();  // a form whose window is gone draws nothing and stays safe to use
  // The dialog's event was raised with its owner, so destroying the object adds nothing to the
  // list.
  dialog.reset();
  EXPECT_EQ(destroyed, (std::vector<std::string>{"dialog", "owner"}));
}

// The handlers an exception may escape from, each with the player's act (or the program's) that
// runs it.
enum class FailingHandler : std::uint8_t { Click, Command, MouseUp, Paint };

// The name becomes the ending of the test's name and the handler selects the branch in the test
// body.
struct FailingHandlerCase {
  const char* name;
  FailingHandler handler;
};

void PrintTo(const FailingHandlerCase& failing, std::ostream* out) {
  *out << failing.name;
}

// WidgetContract is already a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class HandlerExceptionContract : public WidgetContract,
                                 public ::testing::WithParamInterface<FailingHandlerCase> {};

// An exception that escapes an event handler is shown, and the program goes on: the next event
// reaches the handler, and the form still draws.
TEST_P(HandlerExceptionContract, IsShownAndTheProgramGoesOn) {
  const auto form = CreateForm(Design("Окно", 200, 100));
  Button& button = form->AddButton({.bounds = {120, 60, 64, 32}, .caption = "Поехали"});
  MenuItem& command = form->AddMenu("Игра").Add("Легкотня");
  Driver().Show(*form);

  std::int32_t calls = 0;
  const auto handle = [&] {
    // The count goes up before the throw, so only the first call fails and the later ones run to
    // their end.
    if (++calls == 1) {
      throw std::runtime_error("Сбой в обработчике.");
    }
  };
  std::function<void()> act;
  // Each branch hooks the handler and sets the act that runs it. This comes after Show, so a paint
  // made by showing the form cannot use up the one exception before the test waits for its box.
  switch (GetParam().handler) {
    case FailingHandler::Click:
      button.onClick = handle;
      act = [&] { Driver().Click(button); };
      break;
    case FailingHandler::Command:
      command.onClick = handle;
      act = [&] { Driver().Choose(command); };
      break;
    case FailingHandler::MouseUp:
      form->onMouseUp = [&](MouseButton, std::int32_t, std::int32_t) { handle(); };
      act = [&] {
        Driver().Press(*form, MouseButton::Left, 30, 30);
        Driver().Release(*form, MouseButton::Left, 30, 30);
      };
      break;
    case FailingHandler::Paint:
      form->onPaint = [&](Canvas& canvas) {
        // Calling this before the drawing means the failing paint leaves no teal behind; the pixel
        // read at the end must come from a later one.
        handle();
        FillSquare(canvas, Teal, 20, 20, 30);
      };
      act = [&] { form->Repaint(); };
      break;
  }

  bool shown = false;
  Driver().WhenModalOpens([&] { shown = true; });
  act();
  EXPECT_TRUE(shown) << "the exception is shown in a box";
  // The counts are checked as lower bounds, since a form may be painted more often than the test
  // asks, for instance when the box over it closes.
  ASSERT_GE(calls, 1);
  const std::int32_t callsBefore = calls;
  act();
  EXPECT_GT(calls, callsBefore) << "the next event reaches the handler";
  if (GetParam().handler == FailingHandler::Paint) {
    EXPECT_EQ(Driver().Pixel(*form, 35, 35), Teal) << "and the form draws";
  }
}

INSTANTIATE_TEST_SUITE_P(Handlers, HandlerExceptionContract,
                         ::testing::Values(FailingHandlerCase{"Click", FailingHandler::Click},
                                           FailingHandlerCase{"Command", FailingHandler::Command},
                                           FailingHandlerCase{"MouseUp", FailingHandler::MouseUp},
                                           FailingHandlerCase{"Paint", FailingHandler::Paint}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WidgetContract, NoFormForAnOwnerWhoseWindowIsGone) {
  const auto owner = CreateForm(Design("Окно", 300, 200));
  // Closing the form that Run was given destroys its window, while the object stays alive to be
  // passed as an owner.
  Driver().Post([&] { owner->Close(); });
  App().Run(*owner);
  // The application is called directly, because the fixture's CreateForm counts a null form as a
  // failure and null is the expected answer here.
  EXPECT_EQ(App().CreateForm(Design("Выбор", 246, 101), owner.get()), nullptr);
}

}  // namespace
}  // namespace sotomin::ui::contract
