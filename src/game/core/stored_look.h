#pragma once
// The dressed girl's look, kept with the stored progress so that the photo shoot can show her after
// the game was closed: which girl, whether her make-up was finished, the nine make-up choices and
// the five dress-up choices. The keys are new; no key of the progress changes its meaning.
#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace engine {
class SettingsStore;
}

namespace game {

struct StoredLook {
  // The make-up choices in the make-up screen's category order (the game manager's fields eye,
  // cheekShades, eyeShades, lipstick, hair, necklace, gift, earing, lashes).
  static constexpr std::size_t kMakeUp = 9;
  enum MakeUpChoice : std::size_t {
    kEye,
    kCheekShades,
    kEyeShades,
    kLipstick,
    kHair,
    kNecklace,
    kGift,
    kEaring,
    kLashes
  };
  // The dress-up choices: hair, dress, shoes, bag, gift.
  static constexpr std::size_t kDressUp = 5;

  int girl = 0;  // 1 Sophia, 2 Emma, 3 Olivia
  int makeUpDone = 0;
  std::array<int, kMakeUp> makeUp{};
  std::array<int, kDressUp> dressUp{};

  static const std::array<const char*, 2 + kMakeUp + kDressUp>& Keys();

  // Writes every key; the caller saves the store.
  void Store(engine::SettingsStore& store) const;
  // The stored look, or nullopt with the first missing key named in `problem`.
  static std::optional<StoredLook> Read(const engine::SettingsStore& store, std::string& problem);
};

// The screen that dresses a girl from a stored look (the dress-up, registered under its state):
// it says whether a look names only what its lists hold.
class LookDresser {
 public:
  virtual ~LookDresser() = default;
  virtual bool Fits(const StoredLook& look, std::string& problem) const = 0;
};

// Whether the photo shoot has a dressed girl to show: the game manager's, or one that the stored
// look rebuilds on the registered dress-up screen. Otherwise false with the reason.
bool DressedGirlReady(std::string& problem);

}  // namespace game
