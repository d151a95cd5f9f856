/*
 * Keeps every control's bounds in client pixels and works out the device rectangle afresh from
 * them, so rounding does not build up over several changes of resolution. Moves, font changes and
 * the adding of labels meet in PutOnDevice. It reads the form's scale by reference, so the scale
 * has to change before Rescale is called.
 */
#include "ui/win32/control_layout.h"

#include <algorithm>
#include <string>

#include "ui/win32/gdi_object.h"
#include "ui/win32/text.h"

namespace sotomin::ui::win32 {
namespace {

SIZE TextSize(HWND control, HFONT font) {
  const std::wstring text = ReadWindowTextWide(control);
  SIZE size{};
  const HDC dc = GetDC(control);
  if (dc != nullptr) {
    const SelectedObject selectedFont(dc, font);
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ReleaseDC(control, dc);
  }
  return size;
}

}  // namespace

void ControlLayout::Add(HWND control, Rect bounds, Fit fit) {
  // A handle added again replaces its old place, which keeps Find's first match the only one.
  Forget(control);
  places_.push_back({control, bounds, fit});
  if (fit == Fit::Text) {
    PutOnDevice(places_.back());
  }
}

template <typename Places>
auto* ControlLayout::Find(Places& places, HWND control) {
  const auto found = std::find_if(places.begin(), places.end(),
                                  [&](const Place& place) { return place.control == control; });
  return found != places.end() ? &*found : nullptr;
}

Rect ControlLayout::BoundsOf(HWND control) const {
  const Place* place = Find(places_, control);
  return place != nullptr ? place->bounds : Rect{};
}

void ControlLayout::Move(HWND control, Rect bounds) {
  if (Place* place = Find(places_, control); place != nullptr) {
    place->bounds = bounds;
    PutOnDevice(*place);
  }
}

void ControlLayout::Forget(HWND control) {
  std::erase_if(places_, [&](const Place& place) { return place.control == control; });
}

void ControlLayout::Rescale(HFONT font) {
  font_ = font;
  for (const Place& place : places_) {
    SendMessageW(place.control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    PutOnDevice(place);
  }
}

void ControlLayout::PutOnDevice(const Place& place) const {
  Rect device = scale_.ToDevice(place.bounds);
  // Text only enlarges: bounds 40 wide at left 0 become 60 at a ratio of 1.5, and text measuring
  // 64 makes that 64. The stored bounds stay 40, so BoundsOf does not report the growth.
  if (place.fit == Fit::Text) {
    const SIZE text = TextSize(place.control, font_);
    device.width = std::max<std::int32_t>(device.width, text.cx);
    device.height = std::max<std::int32_t>(device.height, text.cy);
  }
  MoveWindow(place.control, device.left, device.top, device.width, device.height, TRUE);
}

}  // namespace sotomin::ui::win32
