#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "app/main.h"
#include "tests/qt/qt_support.h"
#include "tests/support/board_picture.h"
#include "ui/qt/qt_application.h"
#include "ui/qt/qt_canvas.h"
#include "ui/qt/qt_form.h"

// The window moved from a screen of ratio 1 to one of ratio 2 while the program runs (the
// offscreen platform's two screens of two_screens.json): the next paint draws the board at the
// new ratio.
namespace sotomin::ui::qt::testing {
namespace {

TEST(ScreenChangeTest, NextPaintDrawsAtTheRatioOfTheNewScreen) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  ASSERT_EQ(screens.size(), 2) << "run with QT_QPA_PLATFORM=offscreen:configfile=two_screens.json";
  const std::unique_ptr<Application> application = CreateQtApplication();
  const std::unique_ptr<TfmMain> window = TfmMain::Create(*application);
  ASSERT_NE(window, nullptr);
  Form& form = window->Form();
  ShowAndWait(form);
  const auto& canvas = dynamic_cast<QtCanvas&>(form.Canvas());
  ASSERT_EQ(canvas.Buffer().devicePixelRatio(), 1);

  form.SetPosition(screens[1]->geometry().x() + 100, 100);
  ASSERT_TRUE(QTest::qWaitFor([&] { return canvas.Buffer().devicePixelRatio() == 2; }));

  EXPECT_EQ(canvas.Buffer().width(), 2 * form.ClientWidth());
  const sotomin::testing::Picture shown = BoardPicture(form, PaintedClient(form));
  EXPECT_EQ(sotomin::testing::UnevenSides(shown, window->state, 2, 2), std::vector<std::string>{});
}

}  // namespace
}  // namespace sotomin::ui::qt::testing
