#pragma once

#include <memory>

#include "ui/widgets.h"

namespace sotomin {

// The custom-size dialog: the board side and the mine count as the player types them. It only
// holds the texts; the main window reads and clamps them at every new game.
class TfmCustom {
  std::unique_ptr<ui::Form> form_;  // first: the controls below live in it

 public:
  // Null when the platform cannot create the window.
  static std::unique_ptr<TfmCustom> Create(ui::Application& application, ui::Form& owner);

  ui::Form& Form() { return *form_; }
  void ShowModal() { form_->ShowModal(); }
  void btCustomOkClick();

  ui::Label& lbSize;
  ui::Label& lbNumMines;
  ui::Edit& edSize;
  ui::Edit& edNumMines;
  ui::Button& btCustomOk;

 private:
  explicit TfmCustom(std::unique_ptr<ui::Form> form);
};

// The one dialog of the run, through which all code reaches it; set by the main window's
// construction, which owns it.
extern TfmCustom* fmCustom;

}  // namespace sotomin
