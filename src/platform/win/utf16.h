// Windows takes and gives paths as UTF-16; the game keeps them as UTF-8.
#pragma once
#include <string>

std::wstring WidenUtf8(const std::string& text);
std::string NarrowToUtf8(const std::wstring& text);
// The message of a Win32 error code, in UTF-8.
std::string Win32ErrorText(unsigned long error);
// errno for the Win32 error codes the file calls give, so the shared messages can use strerror.
int ErrnoOfWin32Error(unsigned long error);
