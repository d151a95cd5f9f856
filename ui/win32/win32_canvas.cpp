#include "ui/win32/win32_canvas.h"

#include <new>

#include "ui/win32/gdi_object.h"
#include "ui/win32/text.h"

namespace sotomin::ui::win32 {
namespace {

// A top-down DIB section of 32 bits a pixel: blue, green, red and an unused byte, row after row,
// as the raster lays them.
class DibSection final : public PixelBlock {
 public:
  DibSection(HDC dc, std::int32_t width, std::int32_t height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = GdiObject(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (bitmap_.get() == nullptr || bits == nullptr) {
      throw std::bad_alloc();
    }
    pixels_ = static_cast<std::uint32_t*>(bits);
  }

  HGDIOBJ Bitmap() const { return bitmap_.get(); }
  std::uint32_t* Pixels() override { return pixels_; }

 private:
  GdiObject bitmap_;
  std::uint32_t* pixels_ = nullptr;
};

}  // namespace

Win32Canvas::MemoryDc::MemoryDc()
    : dc_(CreateCompatibleDC(nullptr)),
      firstBitmap_(GetCurrentObject(dc_, OBJ_BITMAP)),
      firstFont_(GetCurrentObject(dc_, OBJ_FONT)) {}

Win32Canvas::MemoryDc::~MemoryDc() {
  SelectObject(dc_, firstFont_);
  SelectObject(dc_, firstBitmap_);
  DeleteDC(dc_);
}

// The section the raster had before stays whole until the raster has copied what it keeps.
std::unique_ptr<PixelBlock> Win32Canvas::Allocate(std::int32_t width, std::int32_t height) {
  auto section = std::make_unique<DibSection>(memoryDc_.get(), width, height);
  SelectObject(memoryDc_.get(), section->Bitmap());
  return section;
}

// The texts stand on the brush colour across their boxes.
Win32Canvas::Win32Canvas(const NativeWindow& window, const DeviceScale& scale, HFONT font,
                         HFONT deviceFont, TColor background, TColor fontColor)
    : RasterCanvas(Raster::Order::BlueFirst, background, fontColor, this),
      window_(window),
      scale_(scale),
      font_(font),
      deviceFont_(deviceFont) {
  SelectObject(memoryDc_.get(), font);
  SetBkMode(memoryDc_.get(), OPAQUE);
}

// The system's colours may have changed since the window was made.
TColor Win32Canvas::Background() const {
  return GetSysColor(COLOR_BTNFACE);
}

RasterCanvas::TextSize Win32Canvas::Extent(const std::string& text) {
  SIZE size{};
  const std::wstring wide = Widen(text);
  GetTextExtentPoint32W(memoryDc_.get(), wide.c_str(), static_cast<int>(wide.size()), &size);
  return {size.cx, size.cy};
}

// The raster goes on with the pixels once GDI has drawn them, not when it has queued them. At a
// ratio of 1 the text fills its box exactly; at another, the box's corners land on the device's
// grid, which may make it a pixel larger or smaller than the text in the device's font: the box
// is filled, and the text centred in it.
void Win32Canvas::RenderText(Rect box, const std::string& text) {
  const HDC dc = memoryDc_.get();
  const std::wstring wide = Widen(text);
  const int length = static_cast<int>(wide.size());
  SetTextColor(dc, FontColor());
  SetBkColor(dc, BrushColor());
  if (Ratio() == 1) {
    TextOutW(dc, box.left, box.top, wide.c_str(), length);
    GdiFlush();
    return;
  }
  Image().FillRect(box, BrushColor());
  {
    const SelectedObject selectedFont(dc, deviceFont_);
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), length, &size);
    TextOutW(dc, box.left + (box.width - size.cx) / 2, box.top + (box.height - size.cy) / 2,
             wide.c_str(), length);
  }
  GdiFlush();
}

// The own device context is the window's for its whole life, and the system keeps its clipping
// up to date as the window and its controls move: it is never released.
bool Win32Canvas::Present(Rect device, bool) {
  if (window_.Window() == nullptr) {
    return true;  // GetDC would give the screen's
  }
  if (windowDc_ == nullptr) {
    windowDc_ = GetDC(window_.Window());
  }
  if (windowDc_ != nullptr) {
    CopyTo(windowDc_, device);
  }
  return true;
}

void Win32Canvas::PaintOn(HDC dc, const RECT& area) const {
  CopyTo(dc, {area.left, area.top, area.right - area.left, area.bottom - area.top});
}

void Win32Canvas::CopyTo(HDC dc, Rect device) const {
  BitBlt(dc, device.left, device.top, device.width, device.height, memoryDc_.get(), device.left,
         device.top, SRCCOPY);
}

}  // namespace sotomin::ui::win32
