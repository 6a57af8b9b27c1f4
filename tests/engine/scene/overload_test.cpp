// Operations of one name that differ by their argument: a category button and the items of its
// grid may call the same name, one with nothing and one with the pressed item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/meta/class_builder.h"
#include "engine/object/world.h"
#include "engine/scene/scene_file.h"

namespace {

std::vector<std::string>& Seen() {
  static std::vector<std::string> seen;
  return seen;
}

class Wardrobe : public engine::Component {
 public:
  engine::Event onTap;
  void Bag() { Seen().push_back("category"); }
  void Bag(engine::GameObject* item) { Seen().push_back("item " + (item ? item->name : std::string("none"))); }
  void Tap() { onTap.Invoke(); }
  static void Register() {
    engine::Class<Wardrobe>("Wardrobe")
        .field("onTap", &Wardrobe::onTap)
        .method("Bag", static_cast<void (Wardrobe::*)()>(&Wardrobe::Bag))
        .method("Bag", static_cast<void (Wardrobe::*)(engine::GameObject*)>(&Wardrobe::Bag));
  }
};

TEST(OverloadTest, AnExplicitArgumentPicksTheOverloadThatTakesOne) {
  Wardrobe::Register();
  Seen().clear();
  engine::World world;
  auto r = engine::BuildSceneText(R"({"objects": [{"name": "Screen", "components": [{"class": "Wardrobe"}],
      "children": [
        {"name": "BagButton", "components": [{"class": "Wardrobe", "onTap": [{"target": "..", "op": "Bag"}]}]},
        {"name": "3", "components": [{"class": "Wardrobe", "onTap": [{"target": "..", "op": "Bag", "arg": "."}]}]}
      ]}]})",
                                  "wardrobe.json");
  ASSERT_TRUE(r.ok()) << r.error;
  engine::AttachScene(r);
  world.Find("Screen/BagButton")->GetComponent<Wardrobe>()->Tap();
  world.Find("Screen/3")->GetComponent<Wardrobe>()->Tap();
  EXPECT_EQ(Seen(), (std::vector<std::string>{"category", "item 3"}));

  // Called by name with no argument (a timed step, a script), the plain one runs.
  Seen().clear();
  auto& screen = *world.Find("Screen")->GetComponent<Wardrobe>();
  engine::CallOperation(screen, "Bag", {});
  engine::Argument item;
  item.kind = engine::ArgKind::Object;
  item.object = world.Find("Screen/3");
  engine::CallOperation(screen, "Bag", item);
  EXPECT_EQ(Seen(), (std::vector<std::string>{"category", "item 3"}));
}

}  // namespace
