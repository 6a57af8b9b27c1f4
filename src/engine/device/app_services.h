#pragma once
// What the game asks of the application around it: quitting, opening a web page, its own
// data folder, whole-file writes, and whether it runs inside the editor.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Hands a checked address to whatever shows web pages.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual bool Open(const std::string& url) = 0;
};

// Starts `program` (found on PATH) with the address as its one argument, never through a shell.
// Without a display there is nothing to show the page on, so it only logs.
class DesktopUrlOpener : public UrlOpener {
 public:
  explicit DesktopUrlOpener(std::string program = "xdg-open");
  bool Open(const std::string& url) override;

 private:
  std::string program_;
};

// Whether OpenURL accepts the address: http:// or https:// (any case), a non-empty host, only
// characters allowed in addresses (no whitespace, no control characters), not starting with
// '-', at most 2048 characters. Otherwise false with the reason.
bool IsOpenableUrl(std::string_view url, std::string* reason = nullptr);

namespace Application {
// Asks the front end to end the game; it polls QuitRequested once per frame.
void Quit();
bool QuitRequested();
void ResetQuit();

// Checks the address and gives it to the opener; refused addresses log an error line.
bool OpenURL(std::string_view url);
// nullptr puts back the desktop opener.
void SetUrlOpener(std::unique_ptr<UrlOpener> opener);

// The data folder, created if needed.
std::filesystem::path persistentDataPath();
// Atomic whole-file write; logs an error line on failure.
bool WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

bool isEditor();
void SetEditor(bool editor);
}  // namespace Application

}  // namespace engine
