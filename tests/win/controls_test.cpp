/*
 * Checks the native windows behind a form's buttons, panels, labels and edits. The fixture gives
 * each test a fresh main form; a test adds controls through the widget layer and then compares
 * what that layer reports with what Win32 reports for the control's own window. Colours, text
 * measures and the tooltip are read from the system alone. The bevel test shows the form first,
 * because it needs painted pixels; the others work on styles, messages and text.
 */
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "ui/win32/gdi_object.h"
#include "win32_test_support.h"

namespace sotomin::ui::win32::testing {
namespace {

LONG_PTR StyleOf(HWND window) {
  return GetWindowLongPtrW(window, GWL_STYLE);
}

std::wstring WindowTextOf(HWND window) {
  // GetWindowTextLengthW leaves out the terminating null, so one character more is reserved for
  // it. GetWindowTextW returns the count it copied, again without the null, and the resize cuts
  // the string to that: an empty caption gives size 1, then 0.
  std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
  text.resize(GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
  return text;
}

class ControlsTest : public Win32Test {
 protected:
  void SetUp() override {
    Win32Test::SetUp();
    form_ = CreateForm(MainFormDesign());
  }

  // Still alive during TearDown; destroyed with the fixture, before the base class's own members.
  std::unique_ptr<Form> form_;
};

TEST_F(ControlsTest, ControlsTakeTheirDesignBoundsAndMove) {
  Button& button =
      form_->AddButton({.bounds = {240, 56, 64, 32}, .caption = "Поехали", .isDefault = false});
  Panel& panel = form_->AddPanel(
      {.bounds = {32, 48, 64, 32}, .caption = "0", .loweredBevel = false, .hint = ""});
  Label& label = form_->AddLabel({.bounds = {11, 43, 57, 13}, .caption = "Кол-во мин"});
  Edit& edit = form_->AddEdit({.bounds = {106, 40, 121, 21}, .text = "43"});

  EXPECT_EQ(button.Bounds(), (Rect{240, 56, 64, 32}));
  EXPECT_EQ(panel.Bounds(), (Rect{32, 48, 64, 32}));
  EXPECT_EQ(label.Bounds(), (Rect{11, 43, 57, 13}));
  EXPECT_EQ(edit.Bounds(), (Rect{106, 40, 121, 21}));

  // Where a Medium game puts the panel and the Start button.
  panel.SetPosition(2, 2);
  button.SetPosition(454, 2);

  // A Rect holds a position and a size, not two corners, so a move changes its first two numbers
  // only.
  EXPECT_EQ(panel.Bounds(), (Rect{2, 2, 64, 32}));
  EXPECT_EQ(button.Bounds(), (Rect{454, 2, 64, 32}));
  RECT placed{};
  GetWindowRect(WindowOf(button), &placed);
  // GetWindowRect answers in screen coordinates, while SetPosition counts from the form's client
  // area. The RECT is mapped as two POINTs, its two corners, hence the count of 2.
  MapWindowPoints(HWND_DESKTOP, WindowOf(*form_), reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(placed.left, 454);
  EXPECT_EQ(placed.top, 2);
}

TEST_F(ControlsTest, OnlyTheDefaultButtonIsADefaultPushButton) {
  const Button& plain =
      form_->AddButton({.bounds = {0, 0, 64, 32}, .caption = "Поехали", .isDefault = false});
  const Button& byDefault =
      form_->AddButton({.bounds = {90, 73, 75, 25}, .caption = "OK", .isDefault = true});

  // The button type is a number in the low bits of the style, not a flag. BS_PUSHBUTTON is 0, so
  // only a comparison under the mask can tell it from the default button.
  EXPECT_EQ(StyleOf(WindowOf(plain)) & BS_TYPEMASK, BS_PUSHBUTTON);
  EXPECT_EQ(StyleOf(WindowOf(byDefault)) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_NE(StyleOf(WindowOf(plain)) & WS_TABSTOP, 0);
  EXPECT_EQ(plain.Caption(), "Поехали");
}

TEST_F(ControlsTest, ClickedButtonRunsItsHandler) {
  Button& button =
      form_->AddButton({.bounds = {240, 56, 64, 32}, .caption = "Поехали", .isDefault = false});
  int clicks = 0;
  button.onClick = [&] { ++clicks; };

  // BM_CLICK plays a press and a release on the button. It is sent, not posted, so the handler has
  // run by the time the call returns and no message loop is needed.
  SendMessageW(WindowOf(button), BM_CLICK, 0, 0);

  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, PanelCaptionIsItsWindowText) {
  Panel& panel = form_->AddPanel(
      {.bounds = {32, 48, 64, 32}, .caption = "0", .loweredBevel = false, .hint = ""});
  EXPECT_EQ(panel.Caption(), "0");

  panel.SetCaption("-12");

  EXPECT_EQ(panel.Caption(), "-12");
  EXPECT_EQ(WindowTextOf(WindowOf(panel)), L"-12");
}

TEST_F(ControlsTest, PanelHintIsATooltipOverThePanelAlone) {
  const Panel& panel = form_->AddPanel(
      {.bounds = {2, 2, 64, 32}, .caption = "43", .loweredBevel = true, .hint = "Number of mines"});
  const HWND tooltip = TooltipOf(panel);
  ASSERT_NE(tooltip, nullptr);
  EXPECT_EQ(panel.Hint(), "Number of mines");

  ASSERT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 1);
  // TTM_ENUMTOOLSW copies the tool's text here and is told no length, so the buffer must have room
  // for it: the hint needs 15 characters and a null.
  wchar_t text[80] = {};
  TOOLINFOW tool{};
  // This size ends the structure before its lpReserved member, a layout the tooltip control takes
  // with or without visual styles.
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.lpszText = text;
  ASSERT_TRUE(SendMessageW(tooltip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool)));
  EXPECT_EQ(std::wstring(text), L"Number of mines");
  // With TTF_IDISHWND the tool's id is a window handle, and the tool's area is that whole window.
  // Without the flag uId would be a plain number and the tool would need a rectangle.
  EXPECT_EQ(tool.uId, reinterpret_cast<UINT_PTR>(WindowOf(panel)));
  EXPECT_NE(tool.uFlags & TTF_IDISHWND, 0u);
  // A tooltip is a popup window and has an owner instead of a parent; Windows destroys it along
  // with the form.
  EXPECT_EQ(GetWindow(tooltip, GW_OWNER), WindowOf(*form_));
}

TEST_F(ControlsTest, PanelWithoutHintHasNoTooltip) {
  const Panel& panel = form_->AddPanel(
      {.bounds = {2, 2, 64, 32}, .caption = "43", .loweredBevel = false, .hint = ""});

  EXPECT_EQ(TooltipOf(panel), nullptr);
}

TEST_F(ControlsTest, LoweredPanelShowsItsBevelAndCentredCaption) {
  const Panel& panel = form_->AddPanel(
      {.bounds = {2, 2, 64, 32}, .caption = "43", .loweredBevel = true, .hint = ""});
  ShowWindow(WindowOf(*form_), SW_SHOWNOACTIVATE);

  const ClientPixels pixels(WindowOf(panel));

  // A lowered bevel is dark at the top left and light at the bottom right. (63, 31) is the last
  // pixel of a 64 by 32 panel.
  EXPECT_EQ(pixels.At(0, 0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(pixels.At(63, 31), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(pixels.At(4, 16), GetSysColor(COLOR_BTNFACE));
  // The caption's ink lies about the middle, none of it near the sides.
  const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
  // The panel's centre is (32, 16), and the box reaches 8 pixels from it each way. Two digits of 6
  // pixels centred in 64 run from x = 26 to 38, inside the box and clear of both side strips.
  EXPECT_GT(pixels.Count({24, 8, 40, 24}, ink), 10);
  EXPECT_EQ(pixels.Count({1, 1, 20, 31}, ink), 0);
  EXPECT_EQ(pixels.Count({44, 1, 63, 31}, ink), 0);
}

TEST_F(ControlsTest, LabelShowsItsCaption) {
  const Label& label = form_->AddLabel({.bounds = {11, 8, 56, 13}, .caption = "Размерчик"});

  EXPECT_EQ(label.Caption(), "Размерчик");
  EXPECT_EQ(WindowTextOf(WindowOf(label)), L"Размерчик");
}

// A control's device context with the control's own font selected, as the control paints.
class ControlDc {
 public:
  // The members are initialised in the order of their declaration, so dc_ must stay declared
  // before font_, which selects into it.
  explicit ControlDc(HWND control)
      : control_(control),
        dc_(GetDC(control)),
        font_(dc_, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0))) {}
  ~ControlDc() { ReleaseDC(control_, dc_); }
  // A copy would release the same device context a second time.
  ControlDc(const ControlDc&) = delete;
  ControlDc& operator=(const ControlDc&) = delete;

  HDC get() const { return dc_; }

 private:
  HWND control_;
  HDC dc_;
  SelectedObject font_;
};

// Gives the face that the font mapper really selected, which may differ from the one the font
// asked for.
std::wstring FaceOf(HDC dc) {
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  return face;
}

LONG WidthOf(HDC dc, const std::wstring& text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

// The flag makes GDI write 0xFFFF for a character the font lacks. Without it such a character
// would get the default glyph's index and pass for a present one. An empty text counts as
// complete.
bool HasEveryGlyph(HDC dc, const std::wstring& text) {
  std::vector<WORD> glyphs(text.size());
  GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                   GGI_MARK_NONEXISTING_GLYPHS);
  return std::find(glyphs.begin(), glyphs.end(), WORD{0xFFFF}) == glyphs.end();
}

// Whatever the system's code page, the captions draw in the Cyrillic face of the design font:
// the bitmap MS Sans Serif, of the widths the dialog's labels were designed for. A face without
// Cyrillic letters would draw boxes, a fallback face would be wider.
TEST_F(ControlsTest, CaptionsAreMeasuredInTheCyrillicBitmapFace) {
  const Label& size = form_->AddLabel({.bounds = {11, 8, 56, 13}, .caption = "Размерчик"});
  const Label& numMines = form_->AddLabel({.bounds = {11, 43, 57, 13}, .caption = "Кол-во мин"});
  const ControlDc dc(WindowOf(size));

  EXPECT_EQ(GetTextCharset(dc.get()), RUSSIAN_CHARSET);
  EXPECT_EQ(FaceOf(dc.get()), L"MS Sans Serif");
  EXPECT_TRUE(HasEveryGlyph(dc.get(), L"Размерчик Кол-во мин Поехали"));
  EXPECT_EQ(WidthOf(dc.get(), L"0"), 6);
  // The labels were given widths of 56 and 57 pixels, so equality means that each text fills its
  // label to the pixel.
  EXPECT_EQ(WidthOf(dc.get(), L"Размерчик"), size.Width());
  EXPECT_EQ(WidthOf(dc.get(), L"Кол-во мин"), numMines.Width());
}

TEST_F(ControlsTest, EditIsASunkenScrollingTabStop) {
  const Edit& edit = form_->AddEdit({.bounds = {105, 5, 121, 21}, .text = "10"});
  const HWND window = WindowOf(edit);

  EXPECT_NE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
  // Without this style an edit control takes only as much typing as fits into its visible width.
  EXPECT_NE(StyleOf(window) & ES_AUTOHSCROLL, 0);
  EXPECT_NE(StyleOf(window) & WS_TABSTOP, 0);
  EXPECT_EQ(edit.Text(), "10");
}

struct EditText {
  const char* name;
  std::string text;
};

// GoogleTest finds this by argument-dependent lookup and prints the short name in its messages, in
// place of a text that may be 40000 characters long.
void PrintTo(const EditText& text, std::ostream* out) {
  *out << text.name;
}

class EditTextTest : public ControlsTest, public ::testing::WithParamInterface<EditText> {};

// Any text, of any length: what the player types reaches the level rules unchanged.
TEST_P(EditTextTest, TextRoundTrips) {
  Edit& edit = form_->AddEdit({.bounds = {105, 5, 121, 21}, .text = "10"});

  edit.SetText(GetParam().text);

  EXPECT_EQ(edit.Text(), GetParam().text);
}

// The emoji lies beyond 16 bits: "ё€😀" is 9 bytes in UTF-8 but 4 units in UTF-16, as the emoji
// takes a surrogate pair. The names become part of the test names, where GoogleTest allows only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Texts, EditTextTest,
                         ::testing::Values(EditText{"Empty", ""}, EditText{"Number", "99"},
                                           EditText{"Cyrillic", "Вам решать..."},
                                           EditText{"Spaces", "  -7 мин "},
                                           EditText{"OutsideTheBasicPlane", "ё€😀"},
                                           EditText{"Long", std::string(40000, '9')}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, TypedTextGoesPastTheDefaultLimit) {
  const Edit& edit = form_->AddEdit({.bounds = {105, 5, 121, 21}, .text = ""});
  const HWND window = WindowOf(edit);
  SendMessageW(window, EM_SETSEL, 0, 0);

  const std::wstring typed(40000, L'7');
  // EM_REPLACESEL obeys the control's text limit as typing does, whereas setting the window text
  // goes past it. The round trip of the long text therefore doesn't cover this case.
  SendMessageW(window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(typed.c_str()));

  EXPECT_EQ(edit.Text(), std::string(40000, '7'));
}

}  // namespace
}  // namespace sotomin::ui::win32::testing
