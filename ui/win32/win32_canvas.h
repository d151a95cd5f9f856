#pragma once

#include <memory>
#include <string>

#include "canvas/canvas.h"
#include "canvas/raster.h"
#include "canvas/raster_canvas.h"
#include "ui/win32/dpi.h"
#include "ui/win32/native_window.h"
#include "ui/win32/windows_api.h"

namespace sotomin::ui::win32 {

// The canvas of a form. Its buffer's pixels are a DIB section, selected into a memory device
// context of the canvas's own, where GDI draws the texts in the form's font. The buffer's changed
// pixels are copied to the window's own device context (the forms' class gives each window one,
// CS_OWNDC), taken at the first such copy and kept, so they are on the window when the flush
// returns; a paint copies what it paints. Once the window is gone, nothing goes to it. The
// canvas gives the raster its memory, a base of its own made before the raster.
//
// The ratio is the form's, read at every fit of the buffer. The texts are measured in client
// pixels, in the form's font at the classic resolution, and drawn at the device's, in the same
// face at the form's: at a ratio of 1 that is the same font.
class Win32Canvas final : private PixelMemory, public RasterCanvas {
 public:
  // The window, its scale and the fonts belong to the form and outlive the canvas: `font` at the
  // classic resolution, `deviceFont` at the device's.
  Win32Canvas(const NativeWindow& window, const DeviceScale& scale, HFONT font, HFONT deviceFont,
              TColor background, TColor fontColor);
  Win32Canvas(const Win32Canvas&) = delete;
  Win32Canvas& operator=(const Win32Canvas&) = delete;

  // The texts' font at the device's resolution, which the form makes anew with its resolution.
  void SetDeviceFont(HFONT font) { deviceFont_ = font; }

  // Copies the buffer's pixels within the area to the paint's device context.
  void PaintOn(HDC dc, const RECT& area) const;

 private:
  // A memory device context that selects its first objects back before it goes, so that the
  // objects selected into it meanwhile can be deleted.
  class MemoryDc {
   public:
    MemoryDc();
    ~MemoryDc();
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;

    HDC get() const { return dc_; }

   private:
    HDC dc_;
    HGDIOBJ firstBitmap_;
    HGDIOBJ firstFont_;
  };

  // The buffer's pixels as DIB sections, each selected into the device context as it is made.
  std::unique_ptr<PixelBlock> Allocate(std::int32_t width, std::int32_t height) override;
  double DeviceRatio() const override { return scale_.Ratio(); }
  TColor Background() const override;
  TextSize Extent(const std::string& text) override;
  void RenderText(Rect box, const std::string& text) override;
  bool Present(Rect device, bool mayWait) override;
  // Copies the buffer's pixels within the device rectangle to the same place on the context.
  void CopyTo(HDC dc, Rect device) const;

  const NativeWindow& window_;
  const DeviceScale& scale_;
  HFONT font_;
  HFONT deviceFont_;
  MemoryDc memoryDc_;
  HDC windowDc_ = nullptr;
};

}  // namespace sotomin::ui::win32
