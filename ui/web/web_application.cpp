/*
 * Turns the page's event queue into calls: events are taken one at a time and routed by kind and
 * number to the set of closed boxes, a stored task or a registered target. The loop and the
 * message box both wait by calling DispatchNext until their own condition holds, so handlers run
 * nested inside them and may start further waits. The target map holds bare pointers, so an
 * element must call Forget before it is destroyed.
 */
#include "ui/web/web_application.h"

#include <utility>

#include "ui/web/web_form.h"

namespace sotomin::ui::web {

// The page's events until the window's close.
class WebApplication::Loop final : public native::Loop {
 public:
  explicit Loop(WebApplication& application) : application_(application) {}

  void Run() override {
    // The flag is read between events, so a Quit from a handler lets that handler finish first,
    // and a Quit before Run makes Run return at once.
    while (!quit_) {
      application_.DispatchNext();
    }
  }

  void Quit() override { quit_ = true; }

 private:
  WebApplication& application_;
  bool quit_ = false;
};

void WebApplication::ShowTitle(const std::string& title) {
  web_set_title(title.c_str());
}

std::unique_ptr<native::Window> WebApplication::NewWindow(const FormDesign& design, native::Window*,
                                                          native::WindowEvents& events) {
  return std::make_unique<WebForm>(*this, design, events);
}

std::unique_ptr<native::Loop> WebApplication::NewLoop(native::Window&, native::Window::Showing) {
  return std::make_unique<Loop>(*this);
}

void WebApplication::ShowMessageBox(const std::string& text, const std::string& caption,
                                    MessageStyle style) {
  const std::int32_t box = NewId();
  const PageMessageIcon icon = style.icon == MessageIcon::Error         ? PageErrorIcon
                               : style.icon == MessageIcon::Information ? PageInformationIcon
                                                                        : PageNoIcon;
  web_message_box_open(box, text.c_str(), caption.c_str(), icon, style.taskModal ? 1 : 0);
  // Nested boxes may close out of order. If a handler opens box 8 while box 7 waits and 7 closes
  // first, 7 stays in the set until the inner call for 8 returns.
  while (!closedBoxes_.contains(box)) {
    DispatchNext();
  }
  closedBoxes_.erase(box);
}

std::int32_t WebApplication::NewId() {
  static std::int32_t nextId = 1;
  return nextId++;
}

void WebApplication::Post(std::function<void()> task) {
  web_post_event(PageTask, AddTask(std::move(task)));
}

std::int32_t WebApplication::AddTask(std::function<void()> task) {
  const std::int32_t id = NewId();
  tasks_.emplace(id, std::move(task));
  return id;
}

void WebApplication::DispatchPending() {
  PageEvent event;
  // Events that handlers queue meanwhile are taken too, so this returns once the queue is found
  // empty.
  while (web_take_event(&event) != 0) {
    Dispatch(event);
  }
}

void WebApplication::DispatchNext() {
  web_wait_event();
  PageEvent event;
  if (web_take_event(&event) != 0) {
    Dispatch(event);
  }
}

void WebApplication::Dispatch(const PageEvent& event) {
  switch (event.kind) {
    case PageBoxClosed:
      closedBoxes_.insert(event.target);
      return;
    case PageTask:
      if (const auto task = tasks_.find(event.target); task != tasks_.end()) {
        // Moved out and erased before it runs, so the task runs once even if it enters a nested
        // loop, and may add tasks itself.
        const std::function<void()> run = std::move(task->second);
        tasks_.erase(task);
        run();
      }
      return;
    default:
      // An event for an element that has gone since it was queued is dropped.
      if (const auto target = targets_.find(event.target); target != targets_.end()) {
        target->second->OnPageEvent(event);
      }
      return;
  }
}

void WebApplication::Listen(std::int32_t id, PageTarget& target) {
  targets_[id] = &target;
}

void WebApplication::Forget(std::int32_t id) {
  targets_.erase(id);
}

void ShowProgramEnded(std::int32_t exitCode) {
  web_program_ended(exitCode);
}

}  // namespace sotomin::ui::web
