#include "client/clients.h"

namespace zarvik::client {

platform::PrivilegeAdjustment EnablePrivilege(platform::ClientOs& os, const std::string& name,
                                              bool enable) {
  const platform::Handle token = os.OpenOwnProcessToken(platform::kTokenAdjustAndQuery);
  if (token == 0) return platform::PrivilegeAdjustment::kFailed;
  auto adjusted = platform::PrivilegeAdjustment::kFailed;
  if (const auto luid = os.LookupPrivilegeValue(name)) {
    adjusted = os.AdjustTokenPrivilege(token, *luid, enable ? platform::kPrivilegeEnabled : 0);
  }
  os.CloseHandle(token);
  return adjusted;
}

}  // namespace zarvik::client
