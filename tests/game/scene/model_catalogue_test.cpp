#include "game/scene/effects/model_catalogue.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace quenzo {
namespace {

// An effect that two routes hand back (its own timer and a panel that ends it early) is parked once, so that the
// next two callers do not share one object.
TEST(ModelCatalogue, AModelReleasedTwiceIsHandedOutOnce) {
  const Ref<ModelCatalogue> catalogue = SpawnObject("ModelCatalogue: {}")->GetComponent<ModelCatalogue>();
  const Ref<GameObject> spark = SpawnObject("name: Spark");
  catalogue->ReleaseModel(spark, "test/no_such_model");
  catalogue->ReleaseModel(spark, "test/no_such_model");
  EXPECT_FALSE(spark->activeSelf());
  EXPECT_EQ(spark->transform()->position().y, -10000);

  EXPECT_EQ(ModelCatalogue::LoadModel("test/no_such_model"), spark);
  EXPECT_TRUE(spark->activeSelf());
  EXPECT_NE(ModelCatalogue::LoadModel("test/no_such_model"), spark) << "the one parked object went to two callers";
}

}  // namespace
}  // namespace quenzo
