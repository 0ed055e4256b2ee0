#include "platform/posix/posix_alarm_sound.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/posix/program_path.h"

extern char** environ;

namespace zarvik::platform {
namespace {

bool IsReadableFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), R_OK) == 0;
}

// A name that begins with "-" would be read as an option by the player.
std::string FileArgument(const std::string& file) {
  return !file.empty() && file[0] == '-' ? "./" + file : file;
}

// Whether the child has ended and been collected (or was never ours to collect).
bool Collected(pid_t pid, int flags) {
  while (true) {
    int status = 0;
    const pid_t result = waitpid(pid, &status, flags);
    if (result == pid) return true;
    if (result == 0) return false;
    if (errno == EINTR) continue;
    return errno == ECHILD;  // already collected elsewhere (SIGCHLD ignored)
  }
}

// The child starts with default signal handling and nothing blocked, whatever the program has
// set for itself, and with its standard streams on /dev/null so that the player's chatter does
// not land in our terminal or log.
class SpawnSetup {
 public:
  SpawnSetup() {
    ok_ = posix_spawn_file_actions_init(&actions_) == 0;
    ok_ = posix_spawnattr_init(&attr_) == 0 && ok_;
    ok_ = ok_ && posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0) == 0 &&
          posix_spawn_file_actions_addopen(&actions_, 1, "/dev/null", O_WRONLY, 0) == 0 &&
          posix_spawn_file_actions_addopen(&actions_, 2, "/dev/null", O_WRONLY, 0) == 0;
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE, SIGCHLD}) sigaddset(&defaults, sig);
    ok_ = ok_ && posix_spawnattr_setsigmask(&attr_, &none) == 0 &&
          posix_spawnattr_setsigdefault(&attr_, &defaults) == 0 &&
          posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0;
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attr_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  bool ok() const { return ok_; }
  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attr() const { return &attr_; }

 private:
  posix_spawn_file_actions_t actions_{};
  posix_spawnattr_t attr_{};
  bool ok_ = false;
};

}  // namespace

std::vector<PosixAlarmSound::Player> PosixAlarmSound::DefaultPlayers() {
  return {{"paplay", {}}, {"pw-play", {}}, {"aplay", {"-q"}}};
}

void PosixAlarmSound::TerminalBell() {
  // Nothing to do if stderr is closed: the bell is the last resort.
  if (write(STDERR_FILENO, "\a", 1) < 0) return;
}

PosixAlarmSound::PosixAlarmSound()
    : PosixAlarmSound(DefaultPlayers(), FindProgramOnPath, TerminalBell) {}

PosixAlarmSound::PosixAlarmSound(std::vector<Player> players, FindProgramFn find, AlertFn alert)
    : players_(std::move(players)), find_(std::move(find)), alert_(std::move(alert)) {}

PosixAlarmSound::~PosixAlarmSound() {
  for (pid_t pid : children_) kill(pid, SIGTERM);
  // A player leaves at once on SIGTERM; one that does not is killed after a short grace.
  for (int i = 0; i < 50 && !children_.empty(); ++i) {
    ReapFinished();
    if (!children_.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  for (pid_t pid : children_) {
    kill(pid, SIGKILL);
    Collected(pid, 0);
  }
}

void PosixAlarmSound::PlayAsync(const std::string& wav_file) {
  ReapFinished();
  StopCurrent();
  last_command_.clear();
  if (IsReadableFile(wav_file) && TryPlayers(FileArgument(wav_file))) return;
  if (alert_) alert_();
}

bool PosixAlarmSound::TryPlayers(const std::string& file_argument) {
  for (const Player& player : players_) {
    const std::optional<std::string> path = find_ ? find_(player.program) : std::nullopt;
    if (!path) continue;
    std::vector<std::string> argv{*path};
    argv.insert(argv.end(), player.args.begin(), player.args.end());
    argv.push_back(file_argument);
    if (const std::optional<pid_t> pid = Spawn(argv)) {
      children_.push_back(*pid);
      current_ = *pid;
      last_command_ = std::move(argv);
      return true;
    }
  }
  return false;
}

std::optional<pid_t> PosixAlarmSound::Spawn(const std::vector<std::string>& argv) {
  SpawnSetup setup;
  if (!setup.ok()) return std::nullopt;
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], setup.actions(), setup.attr(), args.data(), environ) != 0) {
    return std::nullopt;
  }
  return pid;
}

void PosixAlarmSound::StopCurrent() {
  // Only a child not yet collected is signalled: its pid cannot have been reused.
  if (current_ > 0 && std::find(children_.begin(), children_.end(), current_) != children_.end()) {
    kill(current_, SIGTERM);
  }
  current_ = -1;
}

void PosixAlarmSound::ReapFinished() {
  std::erase_if(children_, [](pid_t pid) { return Collected(pid, WNOHANG); });
  if (std::find(children_.begin(), children_.end(), current_) == children_.end()) current_ = -1;
}

}  // namespace zarvik::platform
