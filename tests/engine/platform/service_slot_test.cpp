/*
 * Checks that a slot makes its default service once, hands out a replacement after Set, and
 * returns to a default after Set(nullptr).
 */
#include "engine/platform/service_slot.h"

#include <memory>

#include "gtest/gtest.h"

namespace engine {
namespace {

struct Service {
  virtual ~Service() = default;
  virtual int Id() const { return 0; }
};

struct Other : Service {
  int Id() const override { return 1; }
};

// constinit makes the build fail unless the slot can be initialised at compile time.
constinit ServiceSlot<Service> slot(MakeService<Service>);

TEST(ServiceSlotTest, DefaultUntilSetAndAgainAfterNull) {
  Service* first = &slot.Get();
  EXPECT_EQ(first->Id(), 0);
  EXPECT_EQ(&slot.Get(), first);  // made once, then kept

  slot.Set(std::make_unique<Other>());
  EXPECT_EQ(slot.Get().Id(), 1);
  EXPECT_EQ(slot.Use([](Service& s) { return s.Id() + 10; }), 11);

  slot.Set(nullptr);
  EXPECT_EQ(slot.Get().Id(), 0);
}

}  // namespace
}  // namespace engine
