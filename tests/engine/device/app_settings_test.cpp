/*
 * Checks how LoadAppSettings lays a player's JSON file over the shipped defaults, key by key. A
 * table of user files runs through one parameterised test that writes the file, loads both and
 * compares the settings and the number of logged errors. In that table a bad file or value costs
 * one error and leaves the shipped value in place. Further tests cover a missing defaults file and
 * user files that are not small and regular.
 */
#include "engine/device/app_settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <ostream>

#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"
#include "gtest/gtest.h"
#include "support/scoped_temp_folder.h"

namespace engine {

// Lets gtest print the fields when a comparison fails; it stands in engine, outside the unnamed
// namespace, so that argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const AppSettings& s) {
  return out << "{" << s.privacyPolicyUrl << ", " << s.testDeviceId << ", " << s.storeRatingUrl << "}";
}

namespace {

namespace fs = std::filesystem;
using testing::ScopedTempFolder;

const fs::path kShipped = fs::path(DAZZLE_ASSETS_DIR) / "settings.json";

// Has to agree with the shipped settings.json, which the tests load for real.
AppSettings Shipped() {
  return {"https://dazzleday.example/privacy", "5D1A7C3E9B2F48A6B0C4D8E2F6A13579", "https://dazzleday.example/rate"};
}

struct UserFileCase {
  const char* name;
  std::optional<std::string> userFile;  // nullopt: no file
  AppSettings expected;
  int errors;
};

class UserFileTest : public ::testing::TestWithParam<UserFileCase> {};

TEST_P(UserFileTest, OverridesSingleKeysOfTheShippedDefaults) {
  const UserFileCase& c = GetParam();
  ScopedTempFolder dir;
  const fs::path user = dir / "settings.json";
  if (c.userFile) {
    ASSERT_TRUE(WriteFileAtomically(user, *c.userFile));
  }
  LogCapture log;
  EXPECT_EQ(LoadAppSettings(kShipped, user), c.expected);
  EXPECT_EQ(log.count(LogLevel::Error), c.errors);
  // What the file holds is logged as one line each time, its control characters escaped.
  for (const LogLine& line : log.lines())
    EXPECT_EQ(std::count_if(line.text.begin(), line.text.end(), [](char ch) { return ch >= 0 && ch < 0x20; }), 0)
        << line.text;
}

AppSettings With(std::string AppSettings::*field, std::string value) {
  AppSettings s = Shipped();
  s.*field = std::move(value);
  return s;
}

// In WrongTypeKeyIgnored the number 5 for storeRatingUrl logs one error and keeps the shipped
// address, while the valid privacyPolicyUrl beside it still takes effect.
INSTANTIATE_TEST_SUITE_P(
    Files, UserFileTest,
    ::testing::Values(UserFileCase{"Absent", std::nullopt, Shipped(), 0},
                      UserFileCase{"EmptyObject", "{}", Shipped(), 0},
                      UserFileCase{"OneKey", R"({"testDeviceId": "MINE"})", With(&AppSettings::testDeviceId, "MINE"),
                                   0},
                      UserFileCase{"WrongTypeKeyIgnored", R"({"storeRatingUrl": 5, "privacyPolicyUrl": "https://p"})",
                                   With(&AppSettings::privacyPolicyUrl, "https://p"), 1},
                      UserFileCase{"BadJson", R"({"testDeviceId": )", Shipped(), 1},
                      UserFileCase{"NotAnObject", R"(["testDeviceId"])", Shipped(), 1},
                      UserFileCase{"ControlCharactersInAKey",
                                   R"({"a\nerror: fake\r\u001b[2K": "x", "testDeviceId": 3})", Shipped(), 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppSettingsTest, MissingDefaultsFileIsAnError) {
  ScopedTempFolder dir;
  LogCapture log;
  EXPECT_EQ(LoadAppSettings(dir / "absent.json", dir / "also-absent.json"), AppSettings{});
  // The text also occurs in also-absent.json, so a count of one shows that the missing user file
  // is not reported as an error.
  EXPECT_EQ(log.count(LogLevel::Error, "absent.json"), 1);
}

// A FIFO or a device in place of the player's file must not block or fill memory.
TEST(AppSettingsTest, WhatIsNotASmallRegularFileIsIgnored) {
  ScopedTempFolder dir;
  ASSERT_EQ(mkfifo((dir / "fifo.json").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", dir / "zero.json");
  // Two characters of valid JSON plus 8 MiB of spaces, so only the size can be the reason to
  // refuse it.
  ASSERT_TRUE(WriteFileAtomically(dir / "big.json", "{}" + std::string(8 * 1024 * 1024, ' ')));
  for (const char* name : {"fifo.json", "zero.json", "big.json"}) {
    LogCapture log;
    EXPECT_EQ(LoadAppSettings(kShipped, dir / name), Shipped()) << name;
    EXPECT_EQ(log.count(LogLevel::Error, name), 1) << name;
  }
}

}  // namespace
}  // namespace engine
