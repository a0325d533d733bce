/*
 * Checks the two ways of making objects: from a template file and by copying a live tree. Both
 * must end with references that point inside the new tree wherever the source's did, and with
 * Awake running after the fields are set. Probe records in a static log what its references named
 * when it woke, which makes that order visible. The copy tests share a small tree with an
 * unrelated object beside it, so targets inside and outside the tree can be told apart.
 */
#include <gtest/gtest.h>

#include "DataTestTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/data/Instantiate.h"

namespace qv::datatest {
namespace {

using InstantiateTest = DataTest;

// Compares each component with a little room for float rounding.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Gives null when the path finds nothing, so a test can assert on the result before using it.
GameObject* Child(GameObject* object, const std::string& path) {
    Transform* found = object->GetTransform()->Find(path);
    return found != nullptr ? found->GetGameObject() : nullptr;
}

TEST_F(InstantiateTest, TemplateGoesWhereItIsToldAndWakesWhole) {
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetPosition({0, 0, 5});
    const Quaternion turn = Quaternion::Euler(0, 90, 0);
    // Position and rotation are world values even when a parent is given. The parent sits at z = 5
    // and the mill must read back z = 3, so its local z has to be 3 - 5 = -2.
    GameObject* mill = Instantiate("windmill", Vector3(1, 2, 3), turn, parent->GetTransform());
    ASSERT_NE(mill, nullptr);
    EXPECT_EQ(mill->GetTransform()->Parent(), parent->GetTransform());
    ExpectNear(mill->GetTransform()->Position(), {1, 2, 3});
    EXPECT_LT(Quaternion::Angle(mill->GetTransform()->Rotation(), turn), 1e-2f);
    GameObject* blades = Child(mill, "Blades");
    ASSERT_NE(blades, nullptr);
    // The child keeps its local place under the moved root.
    ExpectNear(blades->GetTransform()->LocalPosition(), {0, 2, 0});
    EXPECT_EQ(mill->GetComponent<Probe>()->Target.Get(), blades);
    EXPECT_EQ(blades->GetComponent<Probe>()->Target.Get(), mill);
    // Each entry is object, target, other. Names in those places show that the references were set
    // before Awake, and the root's entry comes before its child's. The last "-" is the Other that
    // Blades leaves unset.
    EXPECT_EQ(Probe::AwakeLog, (std::vector<std::string>{"Windmill:Blades:Blades", "Blades:Windmill:-"}));
}

// References in a template are resolved for each instance. If they were kept from the first one,
// the second mill would point at the first mill's blades, which carry the same name.
TEST_F(InstantiateTest, EachInstanceReferencesItself) {
    GameObject* first = Instantiate("windmill");
    GameObject* second = Instantiate("windmill");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetComponent<Probe>()->Target.Get(), Child(first, "Blades"));
    EXPECT_EQ(second->GetComponent<Probe>()->Target.Get(), Child(second, "Blades"));
    EXPECT_NE(Child(first, "Blades"), Child(second, "Blades"));
}

TEST_F(InstantiateTest, TemplatesThatDoNotLoadGiveNull) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"nowhere", "templates/nowhere.json: cannot be opened"},
        {"notjson", "templates/notjson.json: not valid JSON"},
        {"loop", "\"loop\" contains itself"},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_EQ(Instantiate(path), nullptr);
        EXPECT_TRUE(log.Contains(reason, LogLevel::Error));
    }
    // A failed load must leave nothing half-built in the scene, and that includes the template
    // that contains itself.
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 0u);
}

// Cart (Probe, Marker, Stray) with children Wheel (disabled Probe, layer 7) and Spare (inactive,
// Plain); a Garage outside the tree.
class CopyTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // Garage has no parent, so it lies outside the tree being copied and serves as the target
        // that must not be remapped.
        garage = GameObject::Create("Garage");
        garageProbe = garage->AddComponent<Probe>();
        cart = GameObject::Create("Cart");
        cart->SetTag("Vehicle");
        wheel = GameObject::Create("Wheel", cart->GetTransform());
        wheel->SetLayer(7);
        wheel->GetTransform()->SetLocalPosition({0, -1, 0});
        spare = GameObject::Create("Spare", cart->GetTransform());
        spare->AddComponent<Plain>();
        spare->SetActive(false);

        // The fields are filled once the children exist, because the references need them.
        cartProbe = cart->AddComponent<Probe>();
        cartMarker = cart->AddComponent<Marker>();
        cartMarker->Note = "red";
        cart->AddComponent<Stray>();
        cartProbe->Value = 3;
        cartProbe->Ground = Surface::Sand;
        cartProbe->Tuning = Settings{2.0f, "tuned", {1, 2}};
        cartProbe->Stages = {Settings{0.5f, "a", {}}, Settings{0.25f, "b", {3}}};
        cartProbe->Target = wheel;
        cartProbe->Other = garageProbe;
        cartProbe->Mark = cartMarker;
        // One entry inside the tree, one outside and one empty, which are the three cases a copied
        // reference can meet.
        cartProbe->Points = {Ref<Transform>(wheel->GetTransform()), Ref<Transform>(garage->GetTransform()),
                             Ref<Transform>()};

        // Wheel points back up at Cart while Cart points down at Wheel, so the references run both
        // ways through the tree.
        wheelProbe = wheel->AddComponent<Probe>();
        wheelProbe->Target = cart;
        wheelProbe->Other = cartProbe;
        wheelProbe->SetEnabled(false);
        // Drops anything logged while the originals were built, so later entries come from the
        // copies alone.
        Probe::AwakeLog.clear();
    }

    GameObject* garage = nullptr;
    Probe* garageProbe = nullptr;
    GameObject* cart = nullptr;
    GameObject* wheel = nullptr;
    GameObject* spare = nullptr;
    Probe* cartProbe = nullptr;
    Marker* cartMarker = nullptr;
    Probe* wheelProbe = nullptr;
};

// Copies keep their names, so the wake log cannot tell a copy from its original; the pointer
// comparisons do that. The names in the log show just that the references were set in time.
TEST_F(CopyTest, CopiesTheTreeThroughItsFields) {
    LogCapture log;
    GameObject* copy = Instantiate(cart, Vector3(5, 0, 0), Quaternion::Identity());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, cart);
    EXPECT_EQ(copy->Name(), "Cart");
    EXPECT_EQ(copy->Tag(), "Vehicle");
    ExpectNear(copy->GetTransform()->Position(), {5, 0, 0});
    ASSERT_EQ(copy->GetTransform()->ChildCount(), 2u);
    GameObject* copyWheel = Child(copy, "Wheel");
    GameObject* copySpare = Child(copy, "Spare");
    ASSERT_NE(copyWheel, nullptr);
    ASSERT_NE(copySpare, nullptr);
    EXPECT_NE(copyWheel, wheel);
    EXPECT_EQ(copyWheel->Layer(), 7);
    ExpectNear(copyWheel->GetTransform()->LocalPosition(), {0, -1, 0});
    EXPECT_FALSE(copySpare->ActiveSelf());
    EXPECT_NE(copySpare->GetComponent<Plain>(), nullptr);

    Probe* probe = copy->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    // A separate component, not the original's; the checks on its values would pass on a shared
    // one too.
    ASSERT_NE(probe, cartProbe);
    EXPECT_EQ(probe->Value, 3);
    EXPECT_EQ(probe->Ground, Surface::Sand);
    EXPECT_EQ(probe->Tuning.Label, "tuned");
    EXPECT_EQ(probe->Tuning.Steps, (std::vector<int>{1, 2}));
    ASSERT_EQ(probe->Stages.size(), 2u);
    EXPECT_EQ(probe->Stages[1].Steps, std::vector<int>{3});
    ASSERT_NE(copy->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Marker>()->Note, "red");

    // Inside the tree: the copies. Outside: the same targets as before.
    EXPECT_EQ(probe->Target.Get(), copyWheel);
    // A reference to a component on the same object is remapped as well, not just references to
    // objects.
    EXPECT_EQ(probe->Mark.Get(), copy->GetComponent<Marker>());
    EXPECT_EQ(probe->Other.Get(), garageProbe);
    ASSERT_EQ(probe->Points.size(), 3u);
    EXPECT_EQ(probe->Points[0].Get(), copyWheel->GetTransform());
    EXPECT_EQ(probe->Points[1].Get(), garage->GetTransform());
    EXPECT_EQ(probe->Points[2].Get(), nullptr);
    Probe* copyWheelProbe = copyWheel->GetComponent<Probe>();
    ASSERT_NE(copyWheelProbe, nullptr);
    EXPECT_FALSE(copyWheelProbe->Enabled());
    // The child's reference leads up to the copied root, while the root's leads down to the copied
    // child. Both can be mapped only once both copies exist.
    EXPECT_EQ(copyWheelProbe->Target.Get(), copy);
    EXPECT_EQ(copyWheelProbe->Other.Get(), probe);

    // The original is untouched, and the copy is deep.
    EXPECT_EQ(cartProbe->Target.Get(), wheel);
    EXPECT_EQ(wheelProbe->Other.Get(), cartProbe);
    // Growing the original's list must not show in the copy, which keeps its two steps, 1 and 2.
    cartProbe->Tuning.Steps.push_back(9);
    EXPECT_EQ(probe->Tuning.Steps.size(), 2u);

    // An unregistered component cannot be made by name; the copy goes without it.
    EXPECT_EQ(copy->GetComponent<Stray>(), nullptr);
    EXPECT_TRUE(log.Contains("the Stray of \"Cart\" is not a registered component type", LogLevel::Warning));

    // The copies woke after everything was set (the disabled wheel probe wakes too: its object is active).
    EXPECT_EQ(Probe::AwakeLog, (std::vector<std::string>{"Cart:Wheel:Garage", "Wheel:Cart:Cart"}));
}

// Wheel is part of Cart, so the new copy lands inside the very tree being copied. Picking up
// children as they appear would copy the copy again, without end.
TEST_F(CopyTest, ACopyPlacedInsideItsOriginalIsNotCopiedAgain) {
    GameObject* copy = Instantiate(cart, wheel->GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTransform()->Parent(), wheel->GetTransform());
    // The original Wheel gains exactly one child, the copy, and the Wheel inside that copy has
    // none, so the tree was taken as it stood before the copy was attached.
    EXPECT_EQ(wheel->GetTransform()->ChildCount(), 1u);
    ASSERT_EQ(copy->GetTransform()->ChildCount(), 2u);
    EXPECT_EQ(Child(copy, "Wheel")->GetTransform()->ChildCount(), 0u);
    // Without a position the copy keeps the original's local transform.
    ExpectNear(copy->GetTransform()->LocalPosition(), cart->GetTransform()->LocalPosition());
}

TEST_F(CopyTest, AMissingOriginalGivesNull) {
    LogCapture log;
    // Instantiate() also accepts a template path, so the cast selects the overload that takes an
    // object.
    EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
    EXPECT_TRUE(log.Contains("the original object is missing", LogLevel::Error));
}

}  // namespace
}  // namespace qv::datatest
