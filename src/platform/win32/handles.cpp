#include "platform/win32/handles.h"

namespace zarvik::platform::win32 {

HWND ToHwnd(WindowHandle window) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(window)); }

WindowHandle FromHwnd(HWND window) {
  return static_cast<WindowHandle>(reinterpret_cast<uintptr_t>(window));
}

HANDLE ToHandle(Handle handle) { return reinterpret_cast<HANDLE>(static_cast<uintptr_t>(handle)); }

Handle FromHandle(HANDLE handle) {
  return static_cast<Handle>(reinterpret_cast<uintptr_t>(handle));
}

const void* ToPointer(Address address) {
  return reinterpret_cast<const void*>(static_cast<uintptr_t>(address));
}

void* ToMutablePointer(Address address) {
  return reinterpret_cast<void*>(static_cast<uintptr_t>(address));
}

Address FromPointer(const void* pointer) {
  return static_cast<Address>(reinterpret_cast<uintptr_t>(pointer));
}

}  // namespace zarvik::platform::win32
