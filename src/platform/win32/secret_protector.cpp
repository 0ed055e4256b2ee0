#include "platform/win32/secret_protector.h"

#include "platform/win32/windows_api.h"
// After <windows.h>, whose types it uses.
#include <wincrypt.h>

#include <limits>

namespace zarvik::platform::win32 {
namespace {

// Mixed into every blob, so that only this program opens what it sealed: another program of
// the same user cannot hand us its DPAPI blobs, and ours mean nothing to it.
constexpr char kEntropy[] = "zarvik stored password";

DATA_BLOB BlobOf(const std::string& bytes) {
  return DATA_BLOB{static_cast<DWORD>(bytes.size()),
                   reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()))};
}

DATA_BLOB Entropy() {
  return DATA_BLOB{static_cast<DWORD>(sizeof kEntropy - 1),
                   reinterpret_cast<BYTE*>(const_cast<char*>(kEntropy))};
}

std::string TakeBlob(DATA_BLOB& blob) {
  std::string bytes(reinterpret_cast<const char*>(blob.pbData), blob.cbData);
  SecureZeroMemory(blob.pbData, blob.cbData);
  LocalFree(blob.pbData);
  return bytes;
}

}  // namespace

std::optional<std::string> Win32SecretProtector::Protect(const std::string& secret) {
  if (secret.size() > std::numeric_limits<DWORD>::max()) return std::nullopt;
  DATA_BLOB in = BlobOf(secret);
  DATA_BLOB entropy = Entropy();
  DATA_BLOB out = {};
  if (!CryptProtectData(&in, L"zarvik", &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                        &out)) {
    return std::nullopt;
  }
  return TakeBlob(out);
}

std::optional<std::string> Win32SecretProtector::Unprotect(const std::string& protected_bytes) {
  if (protected_bytes.empty() || protected_bytes.size() > std::numeric_limits<DWORD>::max()) {
    return std::nullopt;
  }
  DATA_BLOB in = BlobOf(protected_bytes);
  DATA_BLOB entropy = Entropy();
  DATA_BLOB out = {};
  if (!CryptUnprotectData(&in, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                          &out)) {
    return std::nullopt;
  }
  return TakeBlob(out);
}

}  // namespace zarvik::platform::win32
