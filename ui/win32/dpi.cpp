/*
 * Finds the resolution and frame sizes of windows and converts between client and device pixels.
 * The newer user32 calls are looked up once, on first use, and passed over where the system lacks
 * them. ToDevice and ToClient form one pair, the two Offset functions another with its own
 * rounding, so a value must go back through the pair it came from.
 */
#include "ui/win32/dpi.h"

#include <cmath>

#include "canvas/raster_canvas.h"

namespace sotomin::ui::win32 {
namespace {

// A function of user32 that older systems lack: null there.
template <typename Function>
Function* User32Function(const char* name) {
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 != nullptr ? reinterpret_cast<Function*>(
                                 reinterpret_cast<void (*)()>(GetProcAddress(user32, name)))
                           : nullptr;
}

}  // namespace

UINT DpiOfWindow(HWND window) {
  static const auto dpiForWindow = User32Function<decltype(GetDpiForWindow)>("GetDpiForWindow");
  const UINT dpi = dpiForWindow != nullptr ? dpiForWindow(window) : 0;
  // Zero stands for a missing call as well as for a failed one; both take the system's resolution.
  return dpi != 0 ? dpi : SystemDpi();
}

UINT SystemDpi() {
  const HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
  if (screen != nullptr) {
    ReleaseDC(nullptr, screen);
  }
  // The fallback keeps the ratio above zero, which ToClient and OffsetToClient divide by.
  return dpi > 0 ? static_cast<UINT>(dpi) : ClassicDpi;
}

RECT FrameAround(RECT client, DWORD style, bool hasMenuBar, DWORD exStyle, UINT dpi) {
  static const auto adjustForDpi =
      User32Function<decltype(AdjustWindowRectExForDpi)>("AdjustWindowRectExForDpi");
  const BOOL menu = hasMenuBar ? TRUE : FALSE;
  // The older call takes no resolution, so on this path dpi has no effect on the frame.
  if (adjustForDpi == nullptr || !adjustForDpi(&client, style, menu, exStyle, dpi)) {
    AdjustWindowRectEx(&client, style, menu, exStyle);
  }
  return client;
}

int SystemMetricAt(int index, UINT dpi) {
  static const auto metricForDpi =
      User32Function<decltype(GetSystemMetricsForDpi)>("GetSystemMetricsForDpi");
  return metricForDpi != nullptr ? metricForDpi(index, dpi) : GetSystemMetrics(index);
}

void ScaleFrameWithDpi(HWND window) {
  static const auto enableScaling =
      User32Function<decltype(EnableNonClientDpiScaling)>("EnableNonClientDpiScaling");
  if (enableScaling != nullptr) {
    enableScaling(window);
  }
}

std::int32_t DeviceScale::ToDevice(std::int32_t client) const {
  return DeviceCoordinate(ratio_, client);
}

Rect DeviceScale::ToDevice(Rect client) const {
  return DeviceBounds(ratio_, client);
}

Size DeviceScale::ToDevice(Size client) const {
  return {ToDevice(client.width), ToDevice(client.height)};
}

// The device pixels of client pixel c run from ToDevice(c) to ToDevice(c + 1); the quotient finds
// c but for the rounding of the ratio, which the steps after it take back.
std::int32_t DeviceScale::ToClient(std::int32_t device) const {
  // At a ratio of 2, device pixel 5 gives 5.5 / 2 = 2.75, rounded up to 3, less 1: client pixel 2,
  // which covers device pixels 4 and 5.
  auto client = static_cast<std::int32_t>(std::ceil((device + 0.5) / ratio_)) - 1;
  while (ToDevice(client + 1) <= device) {
    ++client;
  }
  while (ToDevice(client) > device) {
    --client;
  }
  return client;
}

Size DeviceScale::ToClient(Size device) const {
  return {ToClient(device.width), ToClient(device.height)};
}

std::int32_t DeviceScale::OffsetToDevice(std::int32_t client) const {
  // Floor, unlike a plain cast, also rounds down left of the corner: at 1.5, -1 becomes -2.
  return static_cast<std::int32_t>(std::floor(ratio_ * client));
}

std::int32_t DeviceScale::OffsetToClient(std::int32_t device) const {
  auto client = static_cast<std::int32_t>(std::floor(device / ratio_));
  // The division alone can fall short: at 1.5, offset 3 goes to device 4, and 4 / 1.5 floors to 2.
  // This step brings it back to 3.
  while (OffsetToDevice(client + 1) <= device) {
    ++client;
  }
  while (OffsetToDevice(client) > device) {
    --client;
  }
  return client;
}

}  // namespace sotomin::ui::win32
