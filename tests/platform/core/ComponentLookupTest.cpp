/*
 * Builds one small object tree and checks every kind of component and object lookup against it:
 * down, up, on the object itself, across scenes, and by name or path. Each object carries a marker
 * labelled with its own name, so a list of labels shows both what was found and in which order.
 * The inactive branch separates searches that skip inactive objects from those that include them.
 * The last tests also move objects into the persistent scene.
 */
#include <gtest/gtest.h>

#include "CoreTestFixture.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

namespace qv::coretest {
namespace {

class Marker : public Behaviour {
public:
    explicit Marker(std::string label) : Label(std::move(label)) {}
    std::string Label;
};

// Lets the tests tell a search for the exact type from one that matches through the base class.
class SpecialMarker : public Marker {
public:
    using Marker::Marker;
};

// Never added to an object, so a search for it has to come back null.
class Other : public Component {};

// Comparing labels and not pointers makes a failed check print readable names, and it checks order
// and count together.
template <class T>
std::vector<std::string> Labels(const std::vector<T*>& markers) {
    std::vector<std::string> labels;
    for (const T* m : markers) labels.push_back(m->Label);
    return labels;
}

// root
//   first
//     deep
//   hidden (inactive)
//     below
//   last (two markers)
class ComponentLookupTest : public EngineTest {
protected:
    // The base SetUp resets the engine, so it has to run before any object is made. Hidden is
    // switched off last; "below" keeps its own active flag and is inactive only through its
    // parent.
    void SetUp() override {
        EngineTest::SetUp();
        Root = Make("root", nullptr);
        First = Make("first", Root);
        Make("deep", First);
        Hidden = Make("hidden", Root);
        Below = Make("below", Hidden);
        Last = Make("last", Root);
        // Make has already added a plain marker, so this object holds two, in the order "last",
        // "last-special".
        Last->AddComponent<SpecialMarker>("last-special");
        Hidden->SetActive(false);
    }

    // A null parent makes the object a root of the scene.
    GameObject* Make(const std::string& name, GameObject* parent) {
        GameObject* object = GameObject::Create(name, parent != nullptr ? parent->GetTransform() : nullptr);
        object->AddComponent<Marker>(name);
        return object;
    }

    GameObject* Root = nullptr;
    GameObject* First = nullptr;
    GameObject* Hidden = nullptr;
    GameObject* Below = nullptr;
    GameObject* Last = nullptr;
};

// A search that starts on an inactive object finds nothing unless inactive ones are included, not
// even on the object itself. Below shows that the state in the hierarchy counts, since its own
// flag is still on.
TEST_F(ComponentLookupTest, ChildrenComeSelfFirstThenDepthFirstInSiblingOrder) {
    struct Case {
        GameObject* From;
        bool IncludeInactive;
        std::vector<std::string> Expected;
    };
    const std::vector<Case> cases = {
        {Root, false, {"root", "first", "deep", "last", "last-special"}},
        {Root, true, {"root", "first", "deep", "hidden", "below", "last", "last-special"}},
        {Hidden, false, {}},
        {Below, false, {}},
        {Hidden, true, {"hidden", "below"}},
    };
    for (const Case& c : cases) {
        GameObject* from = c.From;
        SCOPED_TRACE(from->Name() + (c.IncludeInactive ? " with inactive" : ""));
        EXPECT_EQ(Labels(from->GetComponentsInChildren<Marker>(c.IncludeInactive)), c.Expected);
        Marker* first = from->GetComponentInChildren<Marker>(c.IncludeInactive);
        // The single lookup must agree with the head of the list; a null result is read as an
        // empty label to match an empty list.
        EXPECT_EQ(first != nullptr ? first->Label : "", c.Expected.empty() ? "" : c.Expected.front());
    }
}

// Moving "last" to index 0 moves both its markers ahead of the "first" branch. Root has three
// children, so as last sibling it sits at index 2.
TEST_F(ComponentLookupTest, SiblingOrderDecidesTheWalk) {
    Last->GetTransform()->SetSiblingIndex(0);
    EXPECT_EQ(Last->GetTransform()->GetSiblingIndex(), 0u);
    EXPECT_EQ(Labels(Root->GetComponentsInChildren<Marker>()), (std::vector<std::string>{"root", "last", "last-special",
                                                                                          "first", "deep"}));
    Last->GetTransform()->SetAsLastSibling();
    EXPECT_EQ(Root->GetTransform()->GetChild(2), Last->GetTransform());
}

TEST_F(ComponentLookupTest, ParentsComeSelfFirstUpToTheRoot) {
    GameObject* deep = First->GetTransform()->GetChild(0)->GetGameObject();
    EXPECT_EQ(Labels(deep->GetComponentsInParent<Marker>()), (std::vector<std::string>{"deep", "first", "root"}));
    EXPECT_EQ(deep->GetComponentInParent<Marker>()->Label, "deep");
    // Inactive objects are skipped without ending the walk: "below" and "hidden" drop out, yet the
    // active root above them is still found.
    EXPECT_EQ(Labels(Below->GetComponentsInParent<Marker>()), std::vector<std::string>{"root"});
    EXPECT_EQ(Labels(Below->GetComponentsInParent<Marker>(true)),
              (std::vector<std::string>{"below", "hidden", "root"}));
}

TEST_F(ComponentLookupTest, OwnComponentsMatchByTypeAndBaseInOrder) {
    EXPECT_EQ(Labels(Last->GetComponents<Marker>()), (std::vector<std::string>{"last", "last-special"}));
    EXPECT_EQ(Last->GetComponent<SpecialMarker>()->Label, "last-special");
    // Several components match the base type, and the one added first wins. The Transform is a
    // component too but does not count as a Behaviour.
    EXPECT_EQ(Last->GetComponent<Behaviour>(), Last->GetComponent<Marker>());
    EXPECT_EQ(Last->GetComponent<Other>(), nullptr);
    EXPECT_EQ(Last->GetComponent<Transform>(), Last->GetTransform());
    // A component searches its own object.
    EXPECT_EQ(Last->GetComponent<Marker>()->GetComponentInParent<Marker>(), Last->GetComponent<Marker>());
}

TEST_F(ComponentLookupTest, SceneWideSearchCoversThePersistentSceneAfterTheActiveOne) {
    GameObject* kept = GameObject::Create("kept");
    kept->AddComponent<SpecialMarker>("kept");
    DontDestroyOnLoad(kept);
    EXPECT_EQ(&kept->GetScene(), &SceneManager::PersistentScene());

    EXPECT_EQ(Labels(FindObjectsOfType<SpecialMarker>()), (std::vector<std::string>{"last-special", "kept"}));
    EXPECT_EQ(FindObjectOfType<Marker>()->Label, "root");
    // SetUp makes seven markers and "kept" adds the eighth. Without "hidden" and "below" six
    // remain.
    EXPECT_EQ(Labels(FindObjectsOfType<Marker>(true)).size(), 8u);
    EXPECT_EQ(Labels(FindObjectsOfType<Marker>()).size(), 6u);
    // With the only special marker of the active scene switched off, the search goes on into the
    // persistent scene.
    Last->SetActive(false);
    EXPECT_EQ(FindObjectOfType<SpecialMarker>()->Label, "kept");
}

TEST_F(ComponentLookupTest, FindByNameOrPathSeesOnlyActiveObjects) {
    EXPECT_EQ(GameObject::Find("deep"), First->GetTransform()->GetChild(0)->GetGameObject());
    EXPECT_EQ(GameObject::Find("root/first/deep"), First->GetTransform()->GetChild(0)->GetGameObject());
    EXPECT_EQ(GameObject::Find("below"), nullptr);
    // Any inactive object on the path hides the target, even when the path is spelled out in full.
    EXPECT_EQ(GameObject::Find("root/hidden/below"), nullptr);
    EXPECT_EQ(GameObject::Find("nobody"), nullptr);
    // The path is relative to the transform it is called on, so it does not begin with "root".
    EXPECT_EQ(Root->GetTransform()->Find("hidden/below"), Below->GetTransform()) << "Transform::Find sees inactive";
    EXPECT_EQ(Root->GetTransform()->Find("hidden/missing"), nullptr);
}

TEST_F(ComponentLookupTest, DontDestroyOnLoadTakesOnlyRoots) {
    LogCapture capture;
    // An object with a parent is refused with a warning and stays in its scene.
    DontDestroyOnLoad(First);
    EXPECT_TRUE(capture.Contains("not a root", LogLevel::Warning));
    EXPECT_EQ(&First->GetScene(), &SceneManager::ActiveScene());
    DontDestroyOnLoad(Root);
    EXPECT_EQ(&Below->GetScene(), &SceneManager::PersistentScene()) << "the whole tree moves";
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 0u);
}

}  // namespace
}  // namespace qv::coretest
