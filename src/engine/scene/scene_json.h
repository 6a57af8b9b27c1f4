#pragma once
// Reading the JSON text of a scene file into a tree. Taking the texts apart is about a fifth of
// building the main scene from its files, so the plain texts the game's files are made of are read
// by a quick reader of our own; anything it does not take (an error anywhere, and the rarer forms
// of valid JSON) goes to nlohmann's parser, which gives the same tree or its own error.
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace engine {

// The tree nlohmann::json::parse gives for `text`, value for value and kind for kind (a whole
// number at or above zero unsigned, one below zero signed, any other number a double), when the
// text is plain JSON: one value and white space around it, strings without "\u" escapes and
// with well-formed UTF-8, whole numbers of at most 18 digits, other numbers that read as a
// finite double, objects whose keys are all different, at most kMaxPlainDepth levels deep.
// Empty for every other text, valid or not. `depth`, when given, is set to how deep the brackets
// of a text it takes nest (1 for a list or object holding no other).
std::optional<nlohmann::json> ReadPlainJson(std::string_view text, int* depth = nullptr);
constexpr int kMaxPlainDepth = 400;

}  // namespace engine
