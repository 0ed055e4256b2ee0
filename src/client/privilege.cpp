#include "client/clients.h"

namespace zarvik::client {

bool EnablePrivilege(platform::ClientOs& os, const std::string& name, bool enable) {
  const platform::Handle token = os.OpenOwnProcessToken(platform::kTokenAdjustAndQuery);
  if (token == 0) return false;
  bool adjusted = false;
  if (const auto luid = os.LookupPrivilegeValue(name)) {
    adjusted = os.AdjustTokenPrivilege(token, *luid, enable ? platform::kPrivilegeEnabled : 0);
  }
  os.CloseHandle(token);
  return adjusted;
}

}  // namespace zarvik::client
