#pragma once

#include <string>
#include <string_view>

#include "ui/win32/windows_api.h"

namespace sotomin::ui::win32 {

// The widget layer's texts are UTF-8 and the W functions take UTF-16.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// A window's text (a caption, an edit's contents), as the system has it and as UTF-8.
std::wstring ReadWindowTextWide(HWND window);
std::string ReadWindowText(HWND window);
void WriteWindowText(HWND window, const std::string& text);

}  // namespace sotomin::ui::win32
