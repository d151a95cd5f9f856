#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "ui/widgets.h"

namespace sotomin::bench {

// A platform's application, but for its message boxes, which it only notes: the caption of the
// last one asked for, and when, by the clock given. A benchmark of the game then times up to the
// box without a window coming up in the way.
template <typename Time>
class NotingApplication final : public ui::Application {
 public:
  NotingApplication(std::unique_ptr<ui::Application> inner, std::function<Time()> now)
      : inner_(std::move(inner)), now_(std::move(now)) {}

  void Initialize() override { inner_->Initialize(); }
  void SetTitle(const std::string& title) override { inner_->SetTitle(title); }
  std::string Title() const override { return inner_->Title(); }
  std::unique_ptr<ui::Form> CreateForm(const ui::FormDesign& design, ui::Form* owner) override {
    return inner_->CreateForm(design, owner);
  }
  void Run(ui::Form& mainForm) override { inner_->Run(mainForm); }
  void MessageBox(const std::string&, const std::string& caption, ui::MessageStyle) override {
    lastBox = {caption, now_()};
  }
  void ShowException(const std::string& message) override { inner_->ShowException(message); }

  std::pair<std::string, Time> lastBox;

 private:
  std::unique_ptr<ui::Application> inner_;
  std::function<Time()> now_;
};

}  // namespace sotomin::bench
