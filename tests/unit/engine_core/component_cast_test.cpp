// GetComponent and the world's searches answer as dynamic_cast does, the first time a class
// is asked about and every time after, whatever the class's layout.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/world.h"

using namespace engine;

namespace {

struct Shelf : Component {};
struct TallShelf : Shelf {};
struct Label {  // not a component: puts the Component part of a TaggedShelf off its start
    virtual ~Label() = default;
    int words = 7;
};
struct TaggedShelf : Label, TallShelf {};
struct Lit {  // an interface the components may also have
    virtual ~Lit() = default;
    virtual int brightness() const = 0;
};
struct Lamp : Component, Lit {
    int brightness() const override { return 3; }
};

TEST(ComponentCast, AnswersAsDynamicCastOnEveryAsking) {
    World world;
    Object* o = world.CreateObject("o");
    auto* shelf = o->AddComponent<Shelf>();
    auto* tall = o->AddComponent<TallShelf>();
    auto* tagged = o->AddComponent<TaggedShelf>();
    auto* lamp = o->AddComponent<Lamp>();
    for (int asking = 0; asking < 3; ++asking) {
        SCOPED_TRACE(asking);
        EXPECT_EQ(o->GetComponents<Shelf>(), (std::vector<Shelf*>{shelf, tall, tagged}));
        EXPECT_EQ(o->GetComponents<TallShelf>(), (std::vector<TallShelf*>{tall, tagged}));
        EXPECT_EQ(o->GetComponent<TaggedShelf>(), tagged);
        EXPECT_EQ(o->GetComponent<TaggedShelf>()->words, 7) << "the whole object, not its Component part";
        EXPECT_EQ(o->GetComponent<Lamp>(), lamp);
        ASSERT_NE(o->GetComponent<Lit>(), nullptr);
        EXPECT_EQ(o->GetComponent<Lit>()->brightness(), 3);
        EXPECT_EQ(world.FindObjectsOfType<TallShelf>(), (std::vector<TallShelf*>{tall, tagged}));
        EXPECT_EQ(world.FindObjectOfType<Lamp>(), lamp);
    }
    Ref<TaggedShelf> ref = tagged;
    EXPECT_EQ(ref->words, 7);
    Ref<Shelf> asShelf = ref;
    EXPECT_EQ(asShelf.get(), static_cast<Shelf*>(tagged));
}

}  // namespace
