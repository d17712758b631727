#pragma once
// Text handed to Windows and back: UTF-8 inside the program, UTF-16 on the system's side.
#ifdef _WIN32

#include <string>

namespace platform {

// False when `text` is not UTF-8.
bool WidenUtf8(const std::string& text, std::wstring& wide);

// Into a buffer of `capacity` wide characters, the terminating zero included, with no
// allocation; false when it is not UTF-8 or does not fit.
bool WidenUtf8Into(const char* text, wchar_t* wide, int capacity);

// Letters that are not UTF-16 (a lone surrogate) become U+FFFD.
std::string NarrowToUtf8(const wchar_t* wide);

}  // namespace platform

#endif
