#pragma once
// The keys of the progress kept on the device, each written once here: the stored files, the play
// scripts and the tests read these exact words, so their spelling never changes.
namespace game::progress {

inline constexpr const char* kTermsShown = "TermsShown";    // the consent question was answered
inline constexpr const char* kUserConsent = "userConsent";  // ... and the answer (1 yes)
inline constexpr const char* kRateUs = "RateUs";            // the player agreed to rate the game
// The flags that open the mini-games on the map, in play order.
inline constexpr const char* kMakeUp = "makeUp";
inline constexpr const char* kDressUp = "dressUp";
inline constexpr const char* kPhotoShot = "photoShot";
inline constexpr const char* kShopingStore = "shopingStore";
inline constexpr const char* kCashCounter = "cashCounter";
inline constexpr const char* kIsMakeUpDone = "isMakeUpDone";  // the dress-up starts her made up
inline constexpr const char* kIsGirlSet = "isGirlSet";        // a dressed girl waits for the photo shoot
// Not progress: the map has celebrated every mini-game being open (shown once).
inline constexpr const char* kAllOpenCelebrated = "allOpenCelebrated";

}  // namespace game::progress
