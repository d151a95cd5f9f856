#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// The canvas's TextOut, not GDI's macro.
#undef TextOut

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "canvas/canvas.h"

namespace sotomin::testing {

// GDI's own drawing of a canvas's calls, on a 32-bit top-down DIB section, as the Windows canvas
// drew before it drew with the raster: a pen and a brush made for each shape, and the texts in
// the font given, opaque on the brush colour. The raster, and the Windows canvas at a ratio of 1,
// are held to it pixel for pixel.
class GdiCanvas final : public Canvas {
 public:
  // `font`: the device context's own if null.
  GdiCanvas(std::int32_t width, std::int32_t height, TColor paper, HFONT font = nullptr)
      : width_(width), dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    bitmap_ =
        CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    previousBitmap_ = SelectObject(dc_, bitmap_);
    previousFont_ = font != nullptr ? SelectObject(dc_, font) : nullptr;
    for (std::int32_t i = 0; i < width * height; ++i) {
      bits_[i] = SwapRedAndBlue(paper);
    }
  }
  ~GdiCanvas() override {
    if (previousFont_ != nullptr) {
      SelectObject(dc_, previousFont_);
    }
    SelectObject(dc_, previousBitmap_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  GdiCanvas(const GdiCanvas&) = delete;
  GdiCanvas& operator=(const GdiCanvas&) = delete;

  TColor At(std::int32_t x, std::int32_t y) const { return SwapRedAndBlue(bits_[y * width_ + x]); }

  void SetPenWidth(std::int32_t width) override { penWidth_ = width; }
  void SetPenColor(TColor color) override { penColor_ = color; }
  void SetBrushColor(TColor color) override { brushColor_ = color; }
  void SetFontColor(TColor color) override { fontColor_ = color; }
  void Polygon(std::span<const Point> points) override { Draw(points, true); }
  void Polyline(std::span<const Point> points) override { Draw(points, false); }
  std::int32_t TextWidth(const std::string& text) override { return Extent(text).cx; }
  std::int32_t TextHeight(const std::string& text) override { return Extent(text).cy; }
  void TextOut(std::int32_t x, std::int32_t y, const std::string& text) override {
    const std::wstring wide = Widen(text);
    SetTextColor(dc_, fontColor_);
    SetBkMode(dc_, OPAQUE);
    SetBkColor(dc_, brushColor_);
    TextOutW(dc_, x, y, wide.c_str(), static_cast<int>(wide.size()));
    GdiFlush();
  }

 private:
  // 0x00BBGGRR and the DIB's 0x00RRGGBB.
  static std::uint32_t SwapRedAndBlue(std::uint32_t color) {
    return ((color >> 16) & 0xFF) | (color & 0xFF00) | ((color & 0xFF) << 16);
  }

  static std::wstring Widen(const std::string& utf8) {
    std::wstring wide(utf8.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                    wide.data(), static_cast<int>(wide.size())));
    return wide;
  }

  SIZE Extent(const std::string& text) {
    const std::wstring wide = Widen(text);
    SIZE size{};
    GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
    return size;
  }

  void Draw(std::span<const Point> points, bool closed) {
    std::vector<POINT> vertices;
    for (const Point& point : points) {
      vertices.push_back({point.x, point.y});
    }
    const HPEN pen = CreatePen(PS_SOLID, penWidth_, penColor_);
    const HBRUSH brush = CreateSolidBrush(brushColor_);
    const HGDIOBJ oldPen = SelectObject(dc_, pen);
    const HGDIOBJ oldBrush = SelectObject(dc_, brush);
    if (closed) {
      ::Polygon(dc_, vertices.data(), static_cast<int>(vertices.size()));
    } else {
      ::Polyline(dc_, vertices.data(), static_cast<int>(vertices.size()));
    }
    SelectObject(dc_, oldPen);
    SelectObject(dc_, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
    GdiFlush();
  }

  std::int32_t width_;
  HDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previousBitmap_ = nullptr;
  HGDIOBJ previousFont_ = nullptr;
  std::uint32_t* bits_ = nullptr;
  std::int32_t penWidth_ = 1;
  TColor penColor_ = clBlack;
  TColor brushColor_ = 0x00FFFFFF;
  TColor fontColor_ = clBlack;
};

}  // namespace sotomin::testing
