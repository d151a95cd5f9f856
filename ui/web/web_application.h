#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "ui/form_core.h"
#include "ui/native.h"
#include "ui/web/page.h"
#include "ui/widgets.h"

namespace sotomin::ui::web {

class PageTarget;

// The application of a page: its event loop takes the page's events one at a time and hands
// each to the window, control or menu item it names. Blocking calls (Run, ShowModal, a message
// box) run an event loop of their own until they return; while the program waits in one, it is
// suspended and the page goes on.
class WebApplication final : private native::Platform, public CoreApplication {
 public:
  WebApplication() : CoreApplication(static_cast<native::Platform&>(*this)) {}
  WebApplication(const WebApplication&) = delete;
  WebApplication& operator=(const WebApplication&) = delete;

  // Runs the task from the event loop once it next takes events.
  void Post(std::function<void()> task);
  // Keeps a task for the page to run: the event loop runs it when the page queues PageTask with
  // the number returned.
  std::int32_t AddTask(std::function<void()> task);
  // Handles the events already queued, without waiting for more.
  void DispatchPending();
  // Waits for an event and handles it.
  void DispatchNext();

  // The numbers that name the page's elements, one series for the page whatever application
  // made them, so that an event left queued for an element that has gone reaches no other.
  static std::int32_t NewId();
  // What each element's events go to.
  void Listen(std::int32_t id, PageTarget& target);
  void Forget(std::int32_t id);

 private:
  class Loop;

  void Start() override {}
  // The page takes the application's title.
  void ShowTitle(const std::string& title) override;
  std::unique_ptr<native::Window> NewWindow(const FormDesign& design, native::Window* owner,
                                            native::WindowEvents& events) override;
  std::unique_ptr<native::Loop> NewLoop(native::Window& window,
                                        native::Window::Showing showing) override;
  void ShowMessageBox(const std::string& text, const std::string& caption,
                      MessageStyle style) override;

  void Dispatch(const PageEvent& event);

  std::map<std::int32_t, PageTarget*> targets_;
  std::map<std::int32_t, std::function<void()>> tasks_;
  std::set<std::int32_t> closedBoxes_;
};

// Tells the player that the program has ended, with a way to start it again.
void ShowProgramEnded(std::int32_t exitCode);

}  // namespace sotomin::ui::web
