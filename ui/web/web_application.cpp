/*
 * Takes the page's events from its queue one at a time and routes each by its number, to the set
 * of closed boxes, a kept task or the element registered for it. Blocking calls nest: Run and
 * MessageBox each loop on DispatchNext, so a handler that opens a box keeps the other elements and
 * tasks served until the box closes. These loops share the maps and the set, so a number must be
 * registered before its event is taken, and a handler may change the maps during a dispatch.
 */
#include "ui/web/web_application.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "ui/web/web_form.h"

namespace sotomin::ui::web {

void WebApplication::SetTitle(const std::string& title) {
  title_ = title;
  web_set_title(title.c_str());
}

std::unique_ptr<Form> WebApplication::CreateForm(const FormDesign& design, Form* owner) {
  auto* webOwner = dynamic_cast<WebForm*>(owner);
  // An owned form lives no longer than its owner: none is made for an owner that is gone.
  if (webOwner != nullptr && webOwner->Destroyed()) {
    return nullptr;
  }
  return std::make_unique<WebForm>(*this, design, webOwner);
}

// A form destroyed beforehand returns at once, without waiting. Otherwise the test follows each
// event, so a handler that destroys the form ends the loop.
void WebApplication::Run(Form& mainForm) {
  auto& form = dynamic_cast<WebForm&>(mainForm);
  if (form.Destroyed()) {
    return;
  }
  form.BecomeMainForm();
  form.Show();
  while (!form.Destroyed()) {
    DispatchNext();
  }
}

void WebApplication::MessageBox(const std::string& text, const std::string& caption,
                                MessageStyle style) {
  const std::int32_t box = NewId();
  const std::int32_t icon = style.icon == MessageIcon::Error         ? 1
                            : style.icon == MessageIcon::Information ? 2
                                                                     : 0;
  // Without an owner a box that is not task-modal keeps no window from input.
  const std::vector<std::int32_t> disabled =
      style.taskModal ? DisableFormsBut(nullptr) : std::vector<std::int32_t>{};
  web_message_box_open(box, text.c_str(), caption.c_str(), icon, style.taskModal ? 1 : 0);
  // When an outer box closes while an inner one's loop runs, its number stays in the set until the
  // outer loop resumes and finds it.
  while (!closedBoxes_.contains(box)) {
    DispatchNext();
  }
  closedBoxes_.erase(box);
  // Gives back only what this call disabled: a form that an outer modal showing had disabled
  // already is not in the list and stays disabled.
  Enable(disabled);
}

// Task-modal, so that no form takes input while the error is on the screen: the handler that
// failed may have left its work half done.
void WebApplication::ShowException(const std::string& message) {
  MessageBox(message, title_, {.icon = MessageIcon::Error, .taskModal = true});
}

// Counting starts at 1, which leaves 0 free to mean the menu bar as a menu item's parent.
std::int32_t WebApplication::NewId() {
  static std::int32_t nextId = 1;
  return nextId++;
}

// AddTask runs as the argument, so the task is in the map before its event is queued.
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
  while (web_take_event(&event) != 0) {
    Dispatch(event);
  }
}

// Handles at most one event, so that a caller's loop can test its own end condition between
// events.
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
        // Moved out and erased before it runs, since the task may wait in a nested loop or add
        // tasks that change the map.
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

// Keeps a bare pointer: the target must call Forget before it dies.
void WebApplication::Listen(std::int32_t id, PageTarget& target) {
  targets_[id] = &target;
}

// An unknown number is ignored, so a form may be forgotten in Destroy and again in its destructor.
void WebApplication::Forget(std::int32_t id) {
  targets_.erase(id);
}

void WebApplication::AddForm(WebForm& form) {
  forms_.push_back(&form);
}

void WebApplication::RemoveForm(const WebForm& form) {
  std::erase(forms_, &form);
}

// Finds direct ownership only; forms owned by an owned form are not included.
std::vector<WebForm*> WebApplication::FormsOwnedBy(const WebForm& owner) const {
  std::vector<WebForm*> owned;
  std::copy_if(forms_.begin(), forms_.end(), std::back_inserter(owned),
               [&owner](const WebForm* form) { return form->Owner() == &owner; });
  return owned;
}

// With forms 3, 5 and 8, where 3 is kept and 5 is already disabled, only 8 is disabled and
// returned. A null `kept` spares none.
std::vector<std::int32_t> WebApplication::DisableFormsBut(const WebForm* kept) {
  std::vector<std::int32_t> disabled;
  for (WebForm* form : forms_) {
    if (form != kept && form->Enabled()) {
      form->SetEnabled(false);
      disabled.push_back(form->Id());
    }
  }
  return disabled;
}

void WebApplication::Enable(const std::vector<std::int32_t>& forms) {
  for (WebForm* form : forms_) {
    if (std::find(forms.begin(), forms.end(), form->Id()) != forms.end()) {
      form->SetEnabled(true);
    }
  }
}

std::unique_ptr<Application> CreateWebApplication() {
  return std::make_unique<WebApplication>();
}

void ShowProgramEnded(std::int32_t exitCode) {
  web_program_ended(exitCode);
}

}  // namespace sotomin::ui::web
