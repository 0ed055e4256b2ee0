#include "platform/posix/sodium_secret_protector.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/posix/config_dir.h"

namespace zarvik::platform {
namespace {

static_assert(crypto_secretbox_KEYBYTES == 32, "the key array is sized for secretbox");
constexpr size_t kKeySize = crypto_secretbox_KEYBYTES;
constexpr size_t kNonceSize = crypto_secretbox_NONCEBYTES;
constexpr size_t kMacSize = crypto_secretbox_MACBYTES;

bool SodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// Creates the directory and any missing parents, each new one private to the user. Existing
// directories are left as they are.
bool MakeDirectories(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !MakeDirectories(path.substr(0, slash))) {
    return false;
  }
  if (mkdir(path.c_str(), 0700) != 0) return errno == EEXIST;
  // The umask could have taken our own rights away; put them back, and no more.
  return chmod(path.c_str(), 0700) == 0;
}

bool ReadExactly(int fd, unsigned char* out, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = read(fd, out + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool WriteExactly(int fd, const unsigned char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

enum class KeyRead { Ok, Missing, Refused };

// A key file is taken only when it is a regular file of ours, of exactly the key's size, that
// nobody else can read or write: a key others can read protects nothing, and one they can write
// could be swapped for a key they know before the next save.
KeyRead ReadKeyFile(const std::string& path, unsigned char* key) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT ? KeyRead::Missing : KeyRead::Refused;
  struct stat st {};
  const bool acceptable = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
                          (st.st_mode & 077) == 0 && st.st_size == static_cast<off_t>(kKeySize);
  const bool ok = acceptable && ReadExactly(fd, key, kKeySize);
  close(fd);
  return ok ? KeyRead::Ok : KeyRead::Refused;
}

// Writes a new random key under a temporary name created O_EXCL with mode 0600, then links it
// into place, so the key file never exists half-written or with wider rights, and a key made by
// another run at the same moment is never replaced. False when it cannot be made.
bool CreateKeyFile(const std::string& path) {
  std::array<unsigned char, kKeySize> key{};
  randombytes_buf(key.data(), key.size());
  char suffix[17];
  std::snprintf(suffix, sizeof suffix, "%08x%08x", randombytes_random(), randombytes_random());
  const std::string temp = path + ".tmp-" + suffix;
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool written = WriteExactly(fd, key.data(), key.size()) && fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  sodium_memzero(key.data(), key.size());
  const bool linked =
      written && closed && (link(temp.c_str(), path.c_str()) == 0 || errno == EEXIST);
  unlink(temp.c_str());
  return linked;
}

}  // namespace

SodiumSecretProtector::SodiumSecretProtector(std::string directory)
    : directory_(std::move(directory)) {}

SodiumSecretProtector::SodiumSecretProtector() : directory_(ZarvikConfigDirectory()) {}

SodiumSecretProtector::~SodiumSecretProtector() { sodium_memzero(key_.data(), key_.size()); }

std::string SodiumSecretProtector::KeyPath() const {
  return directory_ ? *directory_ + "/" + kKeyFileName : std::string();
}

std::string SodiumSecretProtector::WhyUnavailable() const {
  if (!directory_) return "there is no folder for this user's key (HOME is not set)";
  return "this user's key file " + KeyPath() + " cannot be read or made";
}

bool SodiumSecretProtector::LoadKey(bool create) {
  if (have_key_) return true;
  if (!directory_ || !SodiumReady()) return false;
  const std::string path = KeyPath();
  KeyRead read = ReadKeyFile(path, key_.data());
  if (read == KeyRead::Missing && create && MakeDirectories(*directory_) && CreateKeyFile(path)) {
    read = ReadKeyFile(path, key_.data());
  }
  have_key_ = read == KeyRead::Ok;
  if (!have_key_) sodium_memzero(key_.data(), key_.size());
  return have_key_;
}

std::optional<std::string> SodiumSecretProtector::Protect(const std::string& secret) {
  if (!LoadKey(true)) return std::nullopt;
  std::vector<unsigned char> out(kNonceSize + kMacSize + secret.size());
  unsigned char* nonce = out.data();
  randombytes_buf(nonce, kNonceSize);
  crypto_secretbox_easy(out.data() + kNonceSize,
                        reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), nonce,
                        key_.data());
  return std::string(out.begin(), out.end());
}

std::optional<std::string> SodiumSecretProtector::Unprotect(const std::string& protected_bytes) {
  if (protected_bytes.size() < kNonceSize + kMacSize) return std::nullopt;
  // No key yet means nothing was ever sealed here: do not make one just to fail.
  if (!LoadKey(false)) return std::nullopt;
  const auto* bytes = reinterpret_cast<const unsigned char*>(protected_bytes.data());
  const size_t sealed_size = protected_bytes.size() - kNonceSize;
  const size_t plain_size = sealed_size - kMacSize;
  // Never a zero-sized buffer: the library gets a real pointer even for an empty secret.
  std::vector<unsigned char> plain(std::max<size_t>(plain_size, 1));
  if (crypto_secretbox_open_easy(plain.data(), bytes + kNonceSize, sealed_size, bytes,
                                 key_.data()) != 0) {
    return std::nullopt;
  }
  std::string secret(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(plain_size));
  sodium_memzero(plain.data(), plain.size());
  return secret;
}

}  // namespace zarvik::platform
