#pragma once
// <windows.h> for the platform code. It defines function names as macros for their A and W
// forms; one of them, LookupPrivilegeValue, is also the name of a ClientOs method, and the macro
// would silently rename that method wherever <windows.h> came first. Include this header instead
// of <windows.h> (or after it) wherever ClientOs is used.
#include <windows.h>

#undef LookupPrivilegeValue
