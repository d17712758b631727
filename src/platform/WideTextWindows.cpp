/*
 * Converts between UTF-8 and UTF-16 with the Windows calls, measuring first where the result is a
 * string.
 */
#ifdef _WIN32

#include "platform/WideText.h"

#include <windows.h>

#include <cwchar>

namespace platform {

bool WidenUtf8(const std::string& text, std::wstring& wide) {
  wide.clear();
  // The system call treats a length of zero as an error, though empty text is valid.
  if (text.empty()) return true;
  if (text.size() > static_cast<std::size_t>(INT_MAX)) return false;
  const int length = static_cast<int>(text.size());
  const int needed = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
  if (needed <= 0) return false;
  wide.resize(static_cast<std::size_t>(needed));
  return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, wide.data(), needed) ==
         needed;
}

bool WidenUtf8Into(const char* text, wchar_t* wide, int capacity) {
  // A length of -1 makes the call read up to the terminating zero and write one too; it returns 0
  // on failure.
  return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, wide, capacity) > 0;
}

std::string NarrowToUtf8(const wchar_t* wide) {
  const std::size_t wideLength = std::wcslen(wide);
  // Too long a text gives an empty string, as does a failed conversion.
  if (wideLength == 0 || wideLength > static_cast<std::size_t>(INT_MAX)) return {};
  const int length = static_cast<int>(wideLength);
  const int needed = WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return {};
  std::string text(static_cast<std::size_t>(needed), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, length, text.data(), needed, nullptr, nullptr);
  return text;
}

}  // namespace platform

#endif
