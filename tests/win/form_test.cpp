/*
 * Checks forms from the outside: a test builds one through the widget interface, then asks
 * Windows, by the form's window handle, about its style, owner, font and visibility. Two lifetimes
 * are kept apart: that of the form object, held by a unique_ptr, and that of its window, which can
 * end first. Closing destroys the window of the form that Run shows but merely hides another.
 * Tests that call Run themselves post their message beforehand, because the call blocks until the
 * main form closes.
 */
#include <string>

#include "win32_test_support.h"

namespace sotomin::ui::win32::testing {
namespace {

LONG_PTR StyleOf(HWND window) {
  return GetWindowLongPtrW(window, GWL_STYLE);
}

RECT ScreenRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

class FormTest : public Win32Test {};

TEST_F(FormTest, ClientSizeFollowsTheDesignWithAndWithoutAMenuBar) {
  auto form = CreateForm(MainFormDesign());
  EXPECT_EQ(form->ClientWidth(), 578);
  EXPECT_EQ(form->ClientHeight(), 508);

  form->AddMenu("Игра");
  form->AddMenu("Инфо");

  // The bar takes its height from inside the frame, so the client area stays 508 high only if the
  // outer window grows by as much.
  EXPECT_NE(GetMenu(WindowOf(*form)), nullptr);
  EXPECT_EQ(form->ClientWidth(), 578);
  EXPECT_EQ(form->ClientHeight(), 508);
}

TEST_F(FormTest, MainFormHasAFixedFrameWithAMinimizeBox) {
  auto form = CreateForm(MainFormDesign());
  const LONG_PTR style = StyleOf(WindowOf(*form));

  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME: a test against 0 would pass with a border
  // alone.
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  EXPECT_NE(style & WS_SYSMENU, 0);
  EXPECT_NE(style & WS_MINIMIZEBOX, 0);
  EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
  EXPECT_NE(style & WS_CLIPCHILDREN, 0);
  EXPECT_EQ(form->Caption(), "Сотомин (тест)");
}

TEST_F(FormTest, DialogHasTheSystemMenuAloneAndItsOwner) {
  auto main = CreateForm(MainFormDesign());
  auto dialog = CreateForm(DialogDesign(), main.get());
  const HWND window = WindowOf(*dialog);
  const LONG_PTR style = StyleOf(window);

  EXPECT_NE(style & WS_SYSMENU, 0);
  EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
  EXPECT_EQ(GetWindow(window, GW_OWNER), WindowOf(*main));
  EXPECT_EQ(dialog->ClientWidth(), 246);
  EXPECT_EQ(dialog->ClientHeight(), 101);
  // The design's position is that of the outer frame in screen coordinates, not of the client
  // area.
  const RECT outer = ScreenRect(window);
  EXPECT_EQ(outer.left, 391);
  EXPECT_EQ(outer.top, 249);
}

TEST_F(FormTest, OwnedFormGoesWithItsOwner) {
  auto main = CreateForm(MainFormDesign());
  auto dialog = CreateForm(DialogDesign(), main.get());
  // Taken while the window exists: after the run WindowOf gives null, and IsWindow needs the old
  // handle.
  const HWND dialogWindow = WindowOf(*dialog);
  bool dialogDestroyed = false;
  dialog->onDestroy = [&] { dialogDestroyed = true; };

  RunAndClose(*main);

  EXPECT_TRUE(dialogDestroyed);
  EXPECT_FALSE(IsWindow(dialogWindow));
  EXPECT_EQ(WindowOf(*dialog), nullptr);
}

TEST_F(FormTest, NoFormIsMadeForAnOwnerThatIsGone) {
  auto main = CreateForm(MainFormDesign());
  RunAndClose(*main);

  // The form object is still alive here; the missing window alone makes CreateForm return null.
  EXPECT_EQ(application_->CreateForm(DialogDesign(), main.get()), nullptr);
}

// The main form is the one Run shows, not the first one created: before Run, closing the first
// form hides it like any other.
TEST_F(FormTest, FirstFormCreatedOnlyHidesWhenClosedBeforeRun) {
  auto first = CreateForm(MainFormDesign());
  const HWND window = WindowOf(*first);
  int destroyed = 0;
  first->onDestroy = [&] { ++destroyed; };
  // Shown first, or the check that Close hides the window would pass on one that was never
  // visible.
  ShowWindow(window, SW_SHOWNOACTIVATE);

  first->Close();

  EXPECT_TRUE(IsWindow(window));
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_EQ(destroyed, 0);
  first.reset();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(destroyed, 1) << "the form's destruction raises its destroy event";
}

TEST_F(FormTest, ControlsAndTheFormShareTheDesignFont) {
  auto form = CreateForm(DialogDesign());
  const Edit& edit = form->AddEdit({.bounds = {105, 5, 121, 21}, .text = "10"});

  const auto font = reinterpret_cast<HFONT>(SendMessageW(WindowOf(edit), WM_GETFONT, 0, 0));
  ASSERT_NE(font, nullptr);
  LOGFONTW logFont{};
  ASSERT_NE(GetObjectW(font, sizeof(logFont), &logFont), 0);
  // A negative height asks for 11 pixels of character height without internal leading; the 13
  // measured below is the whole cell.
  EXPECT_EQ(logFont.lfHeight, -11);
  EXPECT_EQ(std::wstring(logFont.lfFaceName), L"MS Sans Serif");
  // The canvas measures in the same font: Wine's bitmap MS Sans Serif, 13 pixels high, every
  // digit 6 wide (a fallback font would be of other widths).
  EXPECT_EQ(form->Canvas().TextHeight("0"), 13);
  EXPECT_EQ(form->Canvas().TextWidth("0"), 6);
  EXPECT_EQ(form->Canvas().TextWidth("43"), 12);
}

// A design that names no family takes the face and the height the system gives its controls.
TEST_F(FormTest, DesignWithoutAFontTakesTheSystemsControlFont) {
  FormDesign design = DialogDesign();
  design.font = {};
  auto form = CreateForm(design);
  const Edit& edit = form->AddEdit({.bounds = {105, 5, 121, 21}, .text = "10"});
  LOGFONTW system{};
  ASSERT_NE(GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(system), &system), 0);

  const auto font = reinterpret_cast<HFONT>(SendMessageW(WindowOf(edit), WM_GETFONT, 0, 0));
  LOGFONTW logFont{};
  ASSERT_NE(GetObjectW(font, sizeof(logFont), &logFont), 0);
  EXPECT_EQ(std::wstring(logFont.lfFaceName), std::wstring(system.lfFaceName));
  EXPECT_EQ(logFont.lfHeight, system.lfHeight);
  // The face and height are the system's, but the character set is Russian whatever the system
  // font's own is.
  EXPECT_EQ(logFont.lfCharSet, RUSSIAN_CHARSET);
}

TEST_F(FormTest, RepaintRunsThePaintEventBeforeReturning) {
  auto form = CreateForm(MainFormDesign());
  ShowWindow(WindowOf(*form), SW_SHOWNOACTIVATE);
  // Uses up the paints caused by showing the window before the counting handler is set, so that
  // the count starts from zero.
  PumpWaiting();
  int paints = 0;
  form->onPaint = [&](Canvas&) { ++paints; };

  form->Repaint();

  // No messages are pumped after Repaint, so a paint left waiting in the queue would count as 0.
  EXPECT_EQ(paints, 1);
}

TEST_F(FormTest, RunShowsTheMainFormAndReturnsWhenAHandlerClosesIt) {
  auto form = CreateForm(MainFormDesign());
  const HWND window = WindowOf(*form);
  bool visibleInHandler = false;
  int destroyed = 0;
  form->onMouseDown = [&](MouseButton, std::int32_t, std::int32_t) {
    // Read inside the handler, since the window no longer exists once Run has returned.
    visibleInHandler = IsWindowVisible(window) != FALSE;
    form->Close();
  };
  form->onDestroy = [&] { ++destroyed; };
  // Waits in the queue until Run's loop takes it.
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  const LoopDeadline deadline([&] {
    ADD_FAILURE() << "Run went on after the main form was closed";
    // Ends the loop by the raw handle, as Close is the very thing that did not work; the test then
    // fails instead of hanging.
    DestroyWindow(window);
  });

  application_->Run(*form);

  EXPECT_TRUE(visibleInHandler);
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(WindowOf(*form), nullptr);
}

TEST_F(FormTest, ClosingTheMainFormFromTheTitleBarEndsRun) {
  auto form = CreateForm(MainFormDesign());
  const HWND window = WindowOf(*form);
  int destroyed = 0;
  form->onDestroy = [&] { ++destroyed; };
  // WM_CLOSE is what the system's default handling of the title bar's close button sends, so this
  // path bypasses the form's Close method.
  PostMessageW(window, WM_CLOSE, 0, 0);
  const LoopDeadline deadline([&] {
    ADD_FAILURE() << "Run went on after the main form was closed";
    DestroyWindow(window);
  });

  application_->Run(*form);

  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(FormTest, CloseHidesAFormOtherThanTheMainForm) {
  auto main = CreateForm(MainFormDesign());
  auto dialog = CreateForm(DialogDesign(), main.get());
  const HWND window = WindowOf(*dialog);
  ShowWindow(window, SW_SHOWNOACTIVATE);

  dialog->Close();

  EXPECT_TRUE(IsWindow(window));
  EXPECT_FALSE(IsWindowVisible(window));
}

}  // namespace
}  // namespace sotomin::ui::win32::testing
