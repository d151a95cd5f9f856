#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ui/web/page.h"
#include "ui/widgets.h"

namespace sotomin::ui::web {

class PageTarget;
class WebForm;

// The application of a page: its event loop takes the page's events one at a time and hands
// each to the window, control or menu item it names. Blocking calls (Run, ShowModal, a message
// box) run an event loop of their own until they return; while the program waits in one, it is
// suspended and the page goes on.
class WebApplication final : public Application {
 public:
  WebApplication() = default;
  ~WebApplication() override = default;
  WebApplication(const WebApplication&) = delete;
  WebApplication& operator=(const WebApplication&) = delete;

  void Initialize() override {}
  // The page takes the application's title.
  void SetTitle(const std::string& title) override;
  std::string Title() const override { return title_; }
  std::unique_ptr<Form> CreateForm(const FormDesign& design, Form* owner) override;
  void Run(Form& mainForm) override;
  void MessageBox(const std::string& text, const std::string& caption, MessageStyle style) override;
  void ShowException(const std::string& message) override;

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
  void AddForm(WebForm& form);
  void RemoveForm(const WebForm& form);
  std::vector<WebForm*> FormsOwnedBy(const WebForm& owner) const;
  // Disables every enabled form but the one given, for a modal showing, and names them; Enable
  // enables those of them that are still there.
  std::vector<std::int32_t> DisableFormsBut(const WebForm* kept);
  void Enable(const std::vector<std::int32_t>& forms);

 private:
  void Dispatch(const PageEvent& event);

  std::string title_;
  std::map<std::int32_t, PageTarget*> targets_;
  std::vector<WebForm*> forms_;
  std::map<std::int32_t, std::function<void()>> tasks_;
  std::set<std::int32_t> closedBoxes_;
};

std::unique_ptr<Application> CreateWebApplication();

// Tells the player that the program has ended, with a way to start it again.
void ShowProgramEnded(std::int32_t exitCode);

}  // namespace sotomin::ui::web
