#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QTest>

#include <array>
#include <memory>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>

#include "tests/qt/qt_support.h"
#include "ui/qt/qt_application.h"
#include "ui/qt/qt_canvas.h"
#include "ui/qt/qt_controls.h"
#include "ui/qt/qt_form.h"
#include "ui/qt/qt_menu.h"

// What the Qt backend does beyond the widget layer's contract: the platform's frame and fonts
// in place of the classic ones, crisp drawing, and Qt's ways with focus, menus and exceptions.
namespace sotomin::ui::qt::testing {
namespace {

constexpr TColor Teal = 0x00808000;
constexpr TColor Grey = 0x00808080;
constexpr TColor Yellow = 0x0000FFFF;

FormDesign Design(std::int32_t clientWidth, std::int32_t clientHeight,
                  const std::string& family = "MS Sans Serif") {
  FormDesign design;
  design.caption = "Окно";
  design.left = 40;
  design.top = 40;
  design.clientWidth = clientWidth;
  design.clientHeight = clientHeight;
  design.font = {.family = family, .pixelHeight = 11};
  return design;
}

class QtFormTest : public ::testing::Test {
 protected:
  std::unique_ptr<Form> CreateForm(const FormDesign& design, Form* owner = nullptr) {
    return application_->CreateForm(design, owner);
  }

  std::unique_ptr<Application> application_ = CreateQtApplication();
  QObject context_;
};

struct ClassicSize {
  std::int32_t width;
  std::int32_t height;
};

void PrintTo(const ClassicSize& size, std::ostream* out) {
  *out << size.width << " x " << size.height;
}

class ClientAreaTest : public QtFormTest, public ::testing::WithParamInterface<ClassicSize> {};

// The window holds the menu bar and, right below it, the classic client area, whatever height
// Qt gives the menu bar.
TEST_P(ClientAreaTest, WindowIsTheMenuBarOverTheClassicClientArea) {
  const auto form = CreateForm(Design(578, 508));
  form->AddMenu("Игра").Add("Выход");
  form->AddMenu("Инфо");
  ShowAndWait(*form);

  form->SetSize(GetParam().width, GetParam().height);

  const QWidget& client = QtFormOf(*form).ClientArea();
  const QMenuBar& menuBar = *QtFormOf(*form).MenuBar();
  EXPECT_EQ(client.width(), GetParam().width - 6);
  EXPECT_EQ(client.height(), GetParam().height - 44);
  EXPECT_GT(menuBar.height(), 10);
  EXPECT_EQ(client.y(), menuBar.height());
  EXPECT_EQ(QtFormOf(*form).Window().size(),
            QSize(client.width(), menuBar.height() + client.height()));
  EXPECT_EQ(QtFormOf(*form).Window().minimumSize(), QtFormOf(*form).Window().maximumSize())
      << "a fixed frame";
}

// The Easy, Medium and Hard windows and the smallest board's, whose menu bar is narrowest.
INSTANTIATE_TEST_SUITE_P(Levels, ClientAreaTest,
                         ::testing::Values(ClassicSize{319, 266}, ClassicSize{526, 446},
                                           ClassicSize{651, 554}, ClassicSize{194, 158}));

TEST_F(QtFormTest, SizeReadBackIsTheOneTheWindowReallyHas) {
  const auto form = CreateForm(Design(520, 402));
  form->AddMenu("Игра");
  ShowAndWait(*form);
  const int menuBar = QtFormOf(*form).MenuBar()->height();

  // As a window manager that refuses the full size would leave it.
  QtFormOf(*form).Window().setFixedSize(400, 300);

  EXPECT_EQ(form->ClientWidth(), 400);
  EXPECT_EQ(form->ClientHeight(), 300 - menuBar);
  EXPECT_EQ(form->Width(), 406);
  EXPECT_EQ(form->Height(), 300 - menuBar + 44);
}

TEST_F(QtFormTest, WorkAreaHoldsTheClassicSizeOfAWindowThatFillsTheScreen) {
  const auto form = CreateForm(Design(200, 100));
  form->AddMenu("Игра");
  ShowAndWait(*form);
  const Rect area = form->WorkArea();

  form->SetPosition(area.left, area.top);
  form->SetSize(area.width, area.height);

  const QRect available = QtFormOf(*form).Window().screen()->availableGeometry();
  EXPECT_EQ(QtFormOf(*form).Window().frameGeometry().size(), available.size());
}

// A window placed before it is shown, by the work area read then, stays on the screen once the
// window manager frames it: the frame it does not know yet counts as a classic one.
TEST_F(QtFormTest, WorkAreaOfAWindowNotFramedYetHoldsAClassicFrame) {
  const auto form = CreateForm(Design(200, 100));
  form->AddMenu("Игра");
  const Rect area = form->WorkArea();

  QtForm& native = QtFormOf(*form);
  const QRect available = native.Window().screen()->availableGeometry();
  EXPECT_EQ(area.width, available.width());
  EXPECT_EQ(area.height, available.height() - native.MenuBar()->heightForWidth(200) + 19);
}

struct FontCase {
  const char* design;
  const char* shown;  // null: the system's sans face (DejaVu Sans on Debian)
};

void PrintTo(const FontCase& font, std::ostream* out) {
  *out << '"' << font.design << '"';
}

class DesignFontTest : public QtFormTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(DesignFontTest, FamilyIfTheSystemHasItElseItsSansAtThePixelHeight) {
  const auto form = CreateForm(Design(200, 100, GetParam().design));
  Label& label = form->AddLabel({.bounds = {10, 10, 60, 13}, .caption = "Кол-во мин"});

  const QFontInfo font(dynamic_cast<QtLabel&>(label).Widget().font());
  const QString sans = QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
  EXPECT_EQ(font.family(), GetParam().shown != nullptr ? GetParam().shown : sans);
  EXPECT_EQ(font.pixelSize(), 11);
}

INSTANTIATE_TEST_SUITE_P(Families, DesignFontTest,
                         ::testing::Values(FontCase{"MS Sans Serif", nullptr},
                                           FontCase{"", nullptr},
                                           FontCase{"DejaVu Serif", "DejaVu Serif"}));

// The dialog's labels were designed for a narrower face.
TEST_F(QtFormTest, LabelGrowsToItsCaptionButNeverBelowItsDesign) {
  const auto form = CreateForm(Design(246, 101));
  Label& wide = form->AddLabel({.bounds = {11, 43, 57, 13}, .caption = "Кол-во мин"});
  Label& narrow = form->AddLabel({.bounds = {11, 8, 56, 13}, .caption = "1"});

  const QLabel& wideLabel = dynamic_cast<QtLabel&>(wide).Widget();
  EXPECT_GE(wide.Width(), QFontMetrics(wideLabel.font()).horizontalAdvance(wideLabel.text()));
  EXPECT_GT(wide.Width(), 57);
  EXPECT_EQ(wide.Left(), 11);
  EXPECT_EQ(narrow.Bounds(), (Rect{11, 8, 56, 13}));
}

// Past Qt's default limit of 32,767 characters: the side that 40,000 zeros and "12" give is 12.
TEST_F(QtFormTest, EditTakesATextOfAnyLength) {
  const auto form = CreateForm(Design(246, 101));
  Edit& edit = form->AddEdit({.bounds = {105, 5, 121, 21}, .text = "10"});
  QLineEdit& widget = dynamic_cast<QtEdit&>(edit).Widget();
  const std::string text = std::string(40000, '0') + "12";

  edit.SetText(text);
  EXPECT_EQ(edit.Text().size(), text.size()) << "set by the program";
  widget.selectAll();
  widget.insert(QString::fromStdString(text));  // what typing and pasting do
  EXPECT_EQ(edit.Text().size(), text.size()) << "typed or pasted";
  EXPECT_TRUE(edit.Text() == text);
}

struct BoxCaption {
  const char* caption;
  const char* text;
};

void PrintTo(const BoxCaption& box, std::ostream* out) {
  *out << box.caption;
}

class BoxCaptionTest : public QtFormTest, public ::testing::WithParamInterface<BoxCaption> {};

// Room for a title bar that shows the whole caption beside three buttons, each given twice the
// title bar's height; Qt would make the box as narrow as its text.
TEST_P(BoxCaptionTest, BoxIsWideEnoughForItsCaptionAndThreeTitleBarButtons) {
  int shownWidth = 0;
  int needed = 0;
  WhenModalOpens(context_, [&](QWidget& modal) {
    shownWidth = modal.frameGeometry().width();
    const QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    needed = title.horizontalAdvance(QString::fromUtf8(GetParam().caption)) +
             3 * 2 * modal.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &modal);
  });
  application_->MessageBox(GetParam().text, GetParam().caption, {.taskModal = true});

  EXPECT_GE(shownWidth, needed);
}

INSTANTIATE_TEST_SUITE_P(Boxes, BoxCaptionTest,
                         ::testing::Values(BoxCaption{"Поздравляем.", "ПОБЕДА!"},
                                           BoxCaption{"Облом...", "Кирдык"}));

// Qt wraps a box's text past about 500 pixels, at a slash too: the author's address, at the end
// of the information texts, would break across two lines.
TEST_F(QtFormTest, BoxShowsItsTextOnOneLineTheAddressWhole) {
  const QString text = "Здесь могла бы быть ваша реклама. https://github.com/sotomin/sotomin";
  int textWidth = 0;
  int labelWidth = 0;
  WhenModalOpens(context_, [&](QWidget& modal) {
    for (const QLabel* label : modal.findChildren<QLabel*>()) {
      if (label->text() == text) {
        textWidth = label->fontMetrics().horizontalAdvance(text);
        labelWidth = label->contentsRect().width();
      }
    }
  });
  application_->MessageBox(text.toStdString(), "Реклама",
                           {.icon = MessageIcon::Information, .taskModal = true});

  ASSERT_GT(textWidth, 0) << "no label shows the text";
  EXPECT_GE(labelWidth, textWidth);
}

TEST_F(QtFormTest, ModalFormShowsWithItsFirstEditsTextSelectedAndTabSelectsTheNext) {
  const auto owner = CreateForm(Design(300, 200));
  const auto dialog = CreateForm(Design(246, 101), owner.get());
  Edit& size = dialog->AddEdit({.bounds = {105, 5, 121, 21}, .text = "10"});
  Edit& mines = dialog->AddEdit({.bounds = {106, 40, 121, 21}, .text = "43"});
  Button& ok = dialog->AddButton({.bounds = {90, 73, 75, 25}, .caption = "OK", .isDefault = true});
  ok.onClick = [&] { dialog->Close(); };
  ShowAndWait(*owner);

  QString selectedFirst;
  QString selectedAfterTab;
  WhenModalOpens(context_, [&](QWidget& modal) {
    QLineEdit& first = dynamic_cast<QtEdit&>(size).Widget();
    QLineEdit& second = dynamic_cast<QtEdit&>(mines).Widget();
    EXPECT_EQ(modal.focusWidget(), &first);
    selectedFirst = first.selectedText();
    // Focus moves, and selects, in the active window; the offscreen platform activates none.
    QApplication::setActiveWindow(&modal);
    QTest::keyClick(&first, Qt::Key_Tab);
    EXPECT_EQ(modal.focusWidget(), &second);
    selectedAfterTab = second.selectedText();
  });
  dialog->ShowModal();

  EXPECT_EQ(selectedFirst, "10");
  EXPECT_EQ(selectedAfterTab, "43");
}

// Windows shows no box beside an unchecked item; Qt would for every checkable one.
TEST_F(QtFormTest, OnlyACheckedItemIsCheckable) {
  const auto form = CreateForm(Design(200, 100));
  MenuItem& game = form->AddMenu("Игра");
  QAction& easy = QtMenuItemOf(game.Add("Легкотня")).Action();
  MenuItem& medium = game.Add("Потруднее");

  medium.SetChecked(true);
  EXPECT_FALSE(easy.isCheckable());
  EXPECT_TRUE(QtMenuItemOf(medium).Action().isCheckable());
  medium.SetChecked(false);
  EXPECT_FALSE(QtMenuItemOf(medium).Action().isCheckable());
  EXPECT_FALSE(medium.Checked());
}

class MenuKeyTest : public QtFormTest {
 protected:
  void SetUp() override {
    MenuItem& game = form_->AddMenu("Игра");
    easy_ = &QtMenuItemOf(game.Add("Легкотня")).Action();
    game.Add("Выход");
    MenuItem& info = form_->AddMenu("Инфо");
    about_ = &QtMenuItemOf(info.Add("О программе")).Action();
    ShowAndWait(*form_);
    QApplication::setActiveWindow(&Window());
  }

  QWidget& Window() { return QtFormOf(*form_).Window(); }
  QMenuBar& Bar() { return *QtFormOf(*form_).MenuBar(); }
  QAction* MenuAction(int index) { return Bar().actions().at(index); }
  static QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

  // A key where the keyboard goes: the open menu, else the focused widget.
  static void Key(Qt::Key key) {
    QWidget* popup = QApplication::activePopupWidget();
    QTest::keyClick(popup != nullptr ? popup : QApplication::focusWidget(), key);
  }

  std::unique_ptr<Form> form_ = CreateForm(Design(200, 100));
  QAction* easy_ = nullptr;
  QAction* about_ = nullptr;
};

// F10 opens the first menu at its first item; the arrows walk the items and the menus, and
// Escape closes the menu.
TEST_F(MenuKeyTest, F10OpensTheFirstMenuAtItsFirstItem) {
  QTest::keyClick(&Window(), Qt::Key_F10);
  ASSERT_NE(OpenMenu(), nullptr);
  EXPECT_EQ(Bar().activeAction(), MenuAction(0));
  EXPECT_EQ(OpenMenu()->activeAction(), easy_);

  Key(Qt::Key_Right);
  ASSERT_NE(OpenMenu(), nullptr);
  EXPECT_EQ(OpenMenu()->activeAction(), about_);

  Key(Qt::Key_Escape);
  EXPECT_EQ(OpenMenu(), nullptr);
}

// As on Windows, Alt alone selects the first menu without opening it, Down opens it at its first
// item, and Escape closes it and then leaves the bar.
TEST_F(MenuKeyTest, AltAloneSelectsTheFirstMenu) {
  QTest::keyPress(&Window(), Qt::Key_Alt, Qt::AltModifier);
  QTest::keyRelease(&Window(), Qt::Key_Alt);
  EXPECT_EQ(Bar().activeAction(), MenuAction(0));
  EXPECT_EQ(OpenMenu(), nullptr);

  Key(Qt::Key_Down);
  ASSERT_NE(OpenMenu(), nullptr);
  EXPECT_EQ(OpenMenu()->activeAction(), easy_);

  Key(Qt::Key_Escape);
  EXPECT_EQ(OpenMenu(), nullptr);
  EXPECT_EQ(Bar().activeAction(), MenuAction(0));
  Key(Qt::Key_Escape);
  EXPECT_EQ(Bar().activeAction(), nullptr);
}

// The selection that Alt makes is drawn on the bar, as on Windows, before any menu opens.
TEST_F(MenuKeyTest, MenuThatAltSelectsIsDrawnSelected) {
  const QRect item = Bar().actionGeometry(MenuAction(0));
  const QImage before = Bar().grab(item).toImage();
  QTest::keyPress(&Window(), Qt::Key_Alt, Qt::AltModifier);
  QTest::keyRelease(&Window(), Qt::Key_Alt);
  ASSERT_EQ(Bar().activeAction(), MenuAction(0));
  EXPECT_NE(Bar().grab(item).toImage(), before);
}

TEST_F(QtFormTest, ExceptionFromAHandlerIsShownAndInputGoesOn) {
  application_->SetTitle("Сотомин");
  const auto form = CreateForm(Design(200, 100));
  Button& button = form->AddButton({.bounds = {10, 10, 64, 32}, .caption = "Поехали"});
  int clicks = 0;
  button.onClick = [&] {
    if (++clicks == 1) {
      throw std::runtime_error("Сбой.");
    }
  };
  ShowAndWait(*form);

  QString shown;
  QString caption;
  WhenModalOpens(context_, [&](QWidget& modal) {
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
      shown = box->text();
      caption = box->windowTitle();
    }
  });
  ClickWidget(dynamic_cast<QtButton&>(button).Widget());
  EXPECT_EQ(shown, "Сбой.");
  EXPECT_EQ(caption, "Сотомин");

  ClickWidget(dynamic_cast<QtButton&>(button).Widget());
  EXPECT_EQ(clicks, 2);
}

TEST_F(QtFormTest, IconComesFromThePngImage) {
  QImage yellow(2, 2, QImage::Format_RGB32);
  yellow.fill(QColor(255, 255, 0));
  QByteArray png;
  QBuffer buffer(&png);
  ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && yellow.save(&buffer, "PNG"));
  FormDesign design = Design(200, 100);
  design.icon.png = std::span(reinterpret_cast<const std::uint8_t*>(png.constData()),
                              static_cast<std::size_t>(png.size()));
  const auto form = CreateForm(design);

  const QImage icon = QtFormOf(*form).Window().windowIcon().pixmap(2, 2).toImage();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(ToTColor(icon.pixelColor(1, 1)), Yellow);
}

// The board's drawing stops at the controls, in the paint event and outside it.
TEST_F(QtFormTest, DrawingStopsAtAControlLyingOverTheClientArea) {
  const auto form = CreateForm(Design(200, 100));
  form->AddLabel({.bounds = {20, 20, 30, 13}, .caption = ""});
  const std::array<Point, 4> square = {Point{0, 0}, Point{100, 0}, Point{100, 60}, Point{0, 60}};
  const auto fill = [&](Canvas& canvas) {
    canvas.SetPenColor(Teal);
    canvas.SetBrushColor(Teal);
    canvas.Polygon(square);
  };
  ShowAndWait(*form);

  fill(form->Canvas());
  form->Canvas().Flush();
  EXPECT_EQ(ScreenPixel(*form, 10, 10), Teal);
  EXPECT_NE(ScreenPixel(*form, 30, 25), Teal);
  form->onPaint = fill;
  form->Repaint();
  EXPECT_EQ(ScreenPixel(*form, 10, 10), Teal);
  EXPECT_NE(ScreenPixel(*form, 30, 25), Teal);
}

// A hexagon with a two-pixel grey outline and a one-pixel black polyline, and a red text on it:
// every pixel is one of the colours drawn or the window's, none a blend of two.
TEST_F(QtFormTest, CanvasDrawsWithoutAntialiasing) {
  const auto form = CreateForm(Design(120, 80));
  ShowAndWait(*form);
  Canvas& canvas = form->Canvas();
  const std::array<Point, 6> hexagon = {Point{40, 4},  Point{10, 21}, Point{10, 55},
                                        Point{40, 72}, Point{70, 55}, Point{70, 21}};
  canvas.SetBrushColor(0x00A0A0A0);
  canvas.SetPenWidth(2);
  canvas.SetPenColor(Grey);
  canvas.Polygon(hexagon);
  canvas.SetPenWidth(1);
  canvas.SetPenColor(clBlack);
  canvas.Polyline(hexagon);
  canvas.SetFontColor(clRed);
  canvas.TextOut(30, 30, "X6");
  canvas.Flush();

  const QImage shown = ScreenOfClient(*form);
  const TColor window = WindowColor(*form);
  const std::set<TColor> drawn = {0x00A0A0A0, Grey, clBlack, clRed, window};
  std::set<TColor> others;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      if (const TColor colour = ToTColor(shown.pixelColor(x, y)); !drawn.contains(colour)) {
        others.insert(colour);
      }
    }
  }
  EXPECT_TRUE(others.empty()) << others.size() << " colours not drawn, such as " << std::hex
                              << *others.begin();
}

}  // namespace
}  // namespace sotomin::ui::qt::testing
