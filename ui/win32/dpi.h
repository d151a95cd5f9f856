#pragma once

#include <cstdint>

#include "ui/widgets.h"
#include "ui/win32/windows_api.h"

// A window's pixels per inch and what the system draws at them. Each window has its monitor's
// since Windows 10 (per-monitor awareness, the manifest's); the calls that tell them are looked up
// at run time, so that the program still starts on Windows 7 and 8, where every window has the
// system's.
namespace sotomin::ui::win32 {

// The classic resolution, at which a client pixel is a device pixel.
inline constexpr UINT ClassicDpi = USER_DEFAULT_SCREEN_DPI;

UINT DpiOfWindow(HWND window);
// The resolution of the screen before any window is made on it.
UINT SystemDpi();
// The outer rectangle of a window of these styles around the client rectangle, with the frame
// and the menu bar the system draws at the resolution.
RECT FrameAround(RECT client, DWORD style, bool hasMenuBar, DWORD exStyle, UINT dpi);
int SystemMetricAt(int index, UINT dpi);
// Lets the system scale the caption and the menu bar of a window of the first per-monitor
// awareness (Windows 10 before 1703), as it does by itself for the second; asked as the window is
// made.
void ScaleFrameWithDpi(HWND window);

// Client pixels on a device of `ratio` device pixels to the client pixel, on the grid of the
// shared raster's canvas (DeviceCoordinate), so that a rectangle's corners land where the board's
// do. At a ratio of 1 both are the same.
class DeviceScale {
 public:
  explicit DeviceScale(UINT dpi) : dpi_(dpi), ratio_(static_cast<double>(dpi) / ClassicDpi) {}

  UINT Dpi() const { return dpi_; }
  double Ratio() const { return ratio_; }
  std::int32_t ToDevice(std::int32_t client) const;
  Rect ToDevice(Rect client) const;
  Size ToDevice(Size client) const;
  // The client pixel whose device pixels hold this one; as a size, the largest client size that
  // the device size holds. The inverse of ToDevice on what ToDevice gives.
  std::int32_t ToClient(std::int32_t device) const;
  Size ToClient(Size device) const;
  // Screen positions, in client pixels from a corner of the work area: each stands at the device
  // pixel it starts in, so a window placed its size left of an edge reaches no further than the
  // edge in device pixels either, whatever the rounding of its size.
  std::int32_t OffsetToDevice(std::int32_t client) const;
  std::int32_t OffsetToClient(std::int32_t device) const;

 private:
  UINT dpi_;
  double ratio_;
};

}  // namespace sotomin::ui::win32
