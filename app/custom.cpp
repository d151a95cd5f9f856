#include "app/custom.h"

#include "app/design.h"

namespace sotomin {

TfmCustom* fmCustom = nullptr;

namespace {

ui::FormDesign DialogDesign() {
  ui::FormDesign design;
  design.caption = "Выбор";
  design.left = 391;
  design.top = 249;
  design.clientWidth = 246;
  design.clientHeight = 101;
  design.fixedFrame = true;
  design.minimizeBox = false;  // a close box alone
  design.maximizeBox = false;
  design.font = DesignFont;
  return design;
}

}  // namespace

std::unique_ptr<TfmCustom> TfmCustom::Create(ui::Application& application, ui::Form& owner) {
  std::unique_ptr<ui::Form> form = application.CreateForm(DialogDesign(), &owner);
  if (form == nullptr) {
    return nullptr;
  }
  return std::unique_ptr<TfmCustom>(new TfmCustom(std::move(form)));
}

// The controls are added in tab order: the two edits, then OK.
TfmCustom::TfmCustom(std::unique_ptr<ui::Form> form)
    : form_(std::move(form)),
      lbSize(form_->AddLabel({.bounds = {11, 8, 56, 13}, .caption = "Размерчик"})),
      lbNumMines(form_->AddLabel({.bounds = {11, 43, 57, 13}, .caption = "Кол-во мин"})),
      edSize(form_->AddEdit({.bounds = {105, 5, 121, 21}, .text = "10"})),
      edNumMines(form_->AddEdit({.bounds = {106, 40, 121, 21}, .text = "43"})),
      btCustomOk(
          form_->AddButton({.bounds = {90, 73, 75, 25}, .caption = "OK", .isDefault = true})) {
  btCustomOk.onClick = [this] { btCustomOkClick(); };
  // For a screen reader, which reads each edit out by the label beside it.
  lbSize.SetFocusControl(edSize);
  lbNumMines.SetFocusControl(edNumMines);
}

// Ends the modal showing; whatever the edits hold is what the next game reads.
void TfmCustom::btCustomOkClick() {
  form_->Close();
}

}  // namespace sotomin
