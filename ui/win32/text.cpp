/*
 * Both conversions call the system twice, first to measure and then to fill a string of exactly
 * that length.
 */
#include "ui/win32/text.h"

namespace sotomin::ui::win32 {

std::wstring Widen(std::string_view utf8) {
  if (utf8.empty()) {
    // The system call treats a source length of 0 as an error, so empty text returns early.
    return {};
  }
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring utf16(length, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, utf16.data(), length);
  return utf16;
}

std::string Narrow(std::wstring_view utf16) {
  if (utf16.empty()) {
    return {};
  }
  const int size = static_cast<int>(utf16.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(length, '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

std::wstring ReadWindowTextWide(HWND window) {
  // One unit more for the terminating null that GetWindowTextW writes; the resize cuts the string
  // to the count it reports.
  std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
  text.resize(GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
  return text;
}

std::string ReadWindowText(HWND window) {
  return Narrow(ReadWindowTextWide(window));
}

void WriteWindowText(HWND window, const std::string& text) {
  SetWindowTextW(window, Widen(text).c_str());
}

}  // namespace sotomin::ui::win32
