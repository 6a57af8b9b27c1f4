/*
 * Answers the game's requests to the application around it: quit and editor flags, opening web
 * addresses, the data folder and whole-file writes. An address passes through IsOpenableUrl first
 * and only then reaches the current opener, which on the desktop starts a separate viewer program.
 * The flags are atomics in one shared object, so they can be set and read from different threads.
 */
#include "engine/device/app_services.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <thread>

#include "engine/platform/atomic_file.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/platform/service_slot.h"

extern char** environ;

namespace engine {
namespace {

constexpr std::size_t kMaxUrlLength = 2048;

// Log lines must stay one line whatever a hostile address holds.
std::string Printable(std::string_view text) {
  // Limits the characters read, not those written: each may become four, as a newline becomes
  // \x0a, so the result can reach 480 characters plus the dots.
  constexpr std::size_t kShown = 120;
  std::string out;
  for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
    // Where char is signed, a byte such as 0xc3 would otherwise be negative and print as ffffffc3,
    // too long for the buffer.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c >= 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  if (text.size() > kShown) out += "...";
  return out;
}

// Only the text is folded to lower case, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// The characters an address may hold (letters, digits and the reserved and unreserved marks);
// everything else must be percent-encoded.
bool IsUrlChar(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

// Always returns false, so a check can record its reason and fail in one statement; a null reason
// is allowed.
bool Refuse(std::string* reason, const char* why) {
  if (reason) *reason = why;
  return false;
}

struct Services {
  std::atomic<bool> quit{false};
  std::atomic<bool> editor{false};
};
// Built at the first call, so it does not depend on the order in which files initialise their
// statics.
Services& services() {
  static Services s;
  return s;
}

constinit ServiceSlot<UrlOpener> openerSlot(MakeService<UrlOpener, DesktopUrlOpener>);

}  // namespace

bool IsOpenableUrl(std::string_view url, std::string* reason) {
  if (url.empty()) return Refuse(reason, "empty");
  if (url.size() > kMaxUrlLength) return Refuse(reason, "too long");
  // A program given this as its argument could take it for an option. The scheme check would
  // refuse it too, but with a less exact reason.
  if (url.front() == '-') return Refuse(reason, "starts with '-'");
  for (char c : url) {
    if (!IsUrlChar(c)) return Refuse(reason, "holds whitespace, control or other characters not allowed in addresses");
  }
  std::string_view rest;
  if (StartsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return Refuse(reason, "not an http or https address");
  }
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // User details go before the host is looked for, or their colon would be taken for the port's.
  // From "user:pw@host:80" this leaves "host:80".
  if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host = authority;
  // A bracketed IPv6 host holds colons itself, so it ends at the bracket: "[::1]:8080" gives host
  // "[::1]" and port ":8080". Empty brackets are refused.
  if (!host.empty() && host.front() == '[') {
    const auto close = host.find(']');
    if (close == std::string_view::npos || close == 1) return Refuse(reason, "bad bracketed host");
    host = host.substr(0, close + 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  if (host.empty()) return Refuse(reason, "no host");
  // The host is a prefix of the authority in both cases, so what follows it must be nothing or a
  // colon with digits.
  std::string_view port = authority.substr(host.size());
  if (!port.empty()) {
    if (port.front() != ':' || port.size() == 1) return Refuse(reason, "bad port");
    for (char c : port.substr(1)) {
      if (c < '0' || c > '9') return Refuse(reason, "bad port");
    }
  }
  return true;
}

DesktopUrlOpener::DesktopUrlOpener(std::string program) : program_(std::move(program)) {}

bool DesktopUrlOpener::Open(const std::string& url) {
  Log::Info("Opening " + url);
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // An unset and an empty variable both mean no display. Having nothing to show the page on counts
  // as success.
  if ((!x11 || !*x11) && (!wayland || !*wayland)) return true;
#ifdef __EMSCRIPTEN__
  // No programs to start here: the page sets an opener of its own.
  Log::Error("cannot start " + program_ + " to open " + url + ": no programs here");
  return false;
#else
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  // The viewer reads no input from the game and inherits none of its signal blocks.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  // The empty mask takes effect only with this flag; without it the viewer would inherit the
  // calling thread's mask.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

  // argv needs writable character pointers, hence the local copies, which must outlive the spawn
  // call.
  std::string program = program_;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // The error comes back as the return value, not in errno.
  const int err = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (err != 0) {
    Log::Error("cannot start " + program_ + " to open " + url + ": " + std::system_category().message(err));
    return false;
  }
  // Reap the viewer whenever it ends, without holding up the game.
  try {
    // The pid is captured by value because the detached thread outlives this call. An ended viewer
    // nobody waits for would stay as a zombie; a wait interrupted by a signal is tried again.
    std::thread([pid] {
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread to wait with: the viewer still runs, and is reaped when the game ends.
    Log::Warning("cannot start a thread to wait for " + program_);
  }
  return true;
#endif
}

namespace Application {

void Quit() {
  // exchange returns the earlier value, so repeated requests log once until ResetQuit.
  if (!services().quit.exchange(true)) Log::Info("quit requested");
}
bool QuitRequested() { return services().quit.load(); }
void ResetQuit() { services().quit.store(false); }

bool OpenURL(std::string_view url) {
  std::string reason;
  if (!IsOpenableUrl(url, &reason)) {
    Log::Error("refusing to open address \"" + Printable(url) + "\": " + reason);
    return false;
  }
  return openerSlot.Use([&](UrlOpener& opener) { return opener.Open(std::string(url)); });
}

void SetUrlOpener(std::unique_ptr<UrlOpener> opener) { openerSlot.Set(std::move(opener)); }

std::filesystem::path persistentDataPath() {
  EnsureDataFolder();
  return DataFolder();
}

bool WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::string error;
  if (WriteFileAtomically(path, bytes, &error)) return true;
  Log::Error("cannot write " + path.string() + ": " + error);
  return false;
}

bool isEditor() { return services().editor.load(); }
void SetEditor(bool editor) { services().editor.store(editor); }

}  // namespace Application
}  // namespace engine
