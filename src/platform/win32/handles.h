#pragma once
// The stand passes handles and addresses as 32-bit values; on Windows they are pointers. These
// are the only places where the two meet, so that a mistake in width shows in one file.
#include <cstdint>

#include "platform/types.h"
#include "platform/win32/windows_api.h"

namespace zarvik::platform::win32 {

static_assert(sizeof(void*) == 4, "the program is 32-bit, like the client it attaches to");

HWND ToHwnd(WindowHandle window);
WindowHandle FromHwnd(HWND window);
HANDLE ToHandle(Handle handle);
Handle FromHandle(HANDLE handle);
const void* ToPointer(Address address);
void* ToMutablePointer(Address address);
Address FromPointer(const void* pointer);

}  // namespace zarvik::platform::win32
