/*
 * Checks a ribbon that follows a moving object: its colour and width curves, the points it adds
 * and drops, and how it fades and removes itself. Most tests build a mover through the fixture,
 * move it by hand, run a frame after each move and read the trail's public fields. Frames last
 * about a sixtieth of a second, so waits given in frames stand for times.
 */
#include "ballplay/Trail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "tests/ballplay/BallTest.h"

namespace qv {
namespace {

using balltest::BallTest;

// Makes a mover with a trail and a material whose tint alpha the test chooses. The mover stays
// inactive until the material is set, because activation already runs the trail's set-up.
class TrailTest : public BallTest {
protected:
    Trail* MakeTrail(float alpha = 0.8f) {
        _object = GameObject::Create("Mover");
        _object->SetActive(false);
        Trail* trail = _object->AddComponent<Trail>();
        auto material = std::make_shared<Material>(std::shared_ptr<Shader>(), "trail");
        material->SetColor(Trail::TINT_COLOR, Color(1.0f, 1.0f, 1.0f, alpha));
        trail->material = material;
        _object->SetActive(true);
        return trail;
    }
    GameObject* _object = nullptr;
};

TEST(TrailCurves, ColoursAndWidthsAlongTheRibbon) {
    const Color a(1, 0, 0, 1), b(0, 1, 0, 1), c(0, 0, 1, 0);
    EXPECT_EQ(Trail::EvaluateColor({}, 0.25f), Color(0.75f, 0.75f, 0.75f, 0.75f)) << "none: white towards clear";
    EXPECT_EQ(Trail::EvaluateColor({a}, 0.5f), Color(0.5f, 0, 0, 0.5f)) << "one: towards clear";
    EXPECT_EQ(Trail::EvaluateColor({a, b}, 0.25f), Color(0.75f, 0.25f, 0, 1));
    // Colours are spread evenly over the life, so with three of them 0.75 is half way between the
    // second and the third.
    EXPECT_EQ(Trail::EvaluateColor({a, b, c}, 0.75f), Color(0, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Trail::EvaluateColor({a, b, c}, 1.0f), c) << "the end of life reads the last colour";
    EXPECT_FLOAT_EQ(Trail::EvaluateWidth({}, 0.3f), 1.0f);
    EXPECT_FLOAT_EQ(Trail::EvaluateWidth({0.4f}, 0.3f), 0.4f);
    EXPECT_FLOAT_EQ(Trail::EvaluateWidth({1.0f, 0.0f}, 0.25f), 0.75f);
    EXPECT_FLOAT_EQ(Trail::EvaluateWidth({1.0f, 0.5f, 0.0f}, 0.75f), 0.25f);
    EXPECT_FLOAT_EQ(Trail::EvaluateWidth({1.0f, 0.5f, 0.0f}, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Trail::TextureU(2.0f, 1.5f, 1.0f), 0.5f);
    // Equal arguments leave a span of zero, and the result is 0 where a plain division would give
    // 0 / 0.
    EXPECT_FLOAT_EQ(Trail::TextureU(2.0f, 2.0f, 2.0f), 0.0f) << "all points made at once";
}

TEST_F(TrailTest, AStillTrailKeepsTwoPointsAndDrawsAZeroLengthRibbonFromItsFirstFrame) {
    Trail* trail = MakeTrail();
    RunFrame();
    ASSERT_TRUE(trail->trailObj);
    EXPECT_EQ(trail->trailObj->Name(), "Trail");
    EXPECT_EQ(trail->pointCnt, 2);
    ASSERT_TRUE(trail->mesh);
    // Each point gives two vertices, and the two points span one quad of two triangles, hence six
    // indices.
    EXPECT_EQ(trail->mesh->VertexCount(), 4u);
    for (const Vector2& uv : trail->mesh->Uv()) EXPECT_TRUE(std::isfinite(uv.x)) << "no 0 / 0 on the first frame";
    EXPECT_EQ(trail->mesh->Triangles().size(), 6u);
    RunFrames(30);
    EXPECT_EQ(trail->pointCnt, 2);
    EXPECT_TRUE(trail->trailObj->GetComponent<MeshRenderer>()->Enabled());
}

TEST_F(TrailTest, MovingAddsPointsBeyondTheMaximumDistanceAndOldOnesExpire) {
    Trail* trail = MakeTrail();
    RunFrame();
    for (int i = 1; i <= 20; ++i) {
        _object->GetTransform()->SetPosition(Vector3(static_cast<float>(i) * 0.5f, 0.0f, 0.0f));
        RunFrame();
    }
    // Half a unit a frame: a new point every second frame once the head is a whole unit past point 1.
    EXPECT_GE(trail->pointCnt, 10);
    EXPECT_LE(trail->pointCnt, 12);
    const Vector3 head = trail->points[0].position;
    EXPECT_FLOAT_EQ(head.x, 10.0f);
    const size_t vertices = trail->mesh->VertexCount();
    EXPECT_EQ(vertices, static_cast<size_t>(trail->pointCnt) * 2);
    // Standing still for longer than the life time leaves only the head pair.
    RunFrames(80);
    EXPECT_LE(trail->pointCnt, 2);
}

TEST_F(TrailTest, EachCrowdedFrameLoosensTheSpacing) {
    Trail* trail = MakeTrail();
    trail->optimizeCount = 3;
    RunFrame();
    // With a limit of 3, frame 3 begins with 4 points and raises it to 4, frame 4 begins with 5
    // and raises it to 5, and so on until frame 8 brings it to 9. The distance limit ends at 1.3,
    // still below the 2 units of each move, so every move goes on inserting a point.
    for (int i = 1; i <= 8; ++i) {
        _object->GetTransform()->SetPosition(Vector3(static_cast<float>(i) * 2.0f, 0.0f, 0.0f));
        RunFrame();
    }
    // Every move inserts a point, so moving frame i begins with i + 1 points; frames 3 to 8 begin with
    // more than the (rising) count: six steps.
    EXPECT_EQ(trail->pointCnt, 10);
    EXPECT_EQ(trail->optimizeCount, 3 + 6);
    EXPECT_NEAR(trail->maxAngle, 2.0f + 6 * 0.1f, 1e-4f);
    EXPECT_NEAR(trail->maxVertexDistance, 1.0f + 6 * 0.05f, 1e-4f);
}

TEST_F(TrailTest, SwitchingEmissionOffFadesTheRibbonAndRemovesItEvenWhenSwitchedBackOn) {
    Trail* trail = MakeTrail(0.5f);
    // This handle turns false once the trail is destroyed. The plain pointer would dangle then, so
    // the final checks read the handles.
    const Ref<Trail> alive(trail);
    RunFrame();
    for (int i = 1; i <= 6; ++i) {
        _object->GetTransform()->SetPosition(Vector3(static_cast<float>(i) * 2.0f, 0.0f, 0.0f));
        RunFrame();
    }
    // The ribbon is an object of its own and has to disappear together with the trail.
    const Ref<GameObject> ribbon(trail->trailObj.Get());
    trail->emit = false;
    RunFrame();
    trail->emit = true;
    RunFrame();
    EXPECT_FALSE(trail->emit) << "emission never restarts";
    // Alpha 0.5 falls at (1 / 0.5) * (1 / lifetime) per second: gone after about 0.25 s.
    RunFrames(20);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(ribbon);
}

TEST_F(TrailTest, AClearTintFadesAtAFiniteRateAndAnEmptyTrailStillEnds) {
    Trail* trail = MakeTrail(0.0f);
    const Ref<Trail> alive(trail);
    RunFrame();
    EXPECT_TRUE(std::isfinite(trail->fadeOutRatio));
    // With an alpha of zero the term 1 / alpha would be infinite, so the ratio is expected to be
    // 1, a fade of one second.
    EXPECT_FLOAT_EQ(trail->fadeOutRatio, 1.0f);
    trail->emit = false;
    RunFrames(30);
    EXPECT_TRUE(alive) << "half a second of a one-second fade";
    RunFrames(40);
    EXPECT_FALSE(alive);

    // A trail whose points all expired after its emission stopped has nothing to fade: it ends too.
    Trail* idle = MakeTrail(1.0f);
    const Ref<Trail> idleAlive(idle);
    RunFrame();
    // The life time is shorter than one frame of about 0.0167 s, so the points expire at once, and
    // five frames are far fewer than a one-second fade would take.
    idle->lifeTime = 0.01f;
    idle->emit = false;
    RunFrames(5);
    EXPECT_FALSE(idleAlive);
}

TEST_F(TrailTest, ABadLifeTimeFallsBackToOneSecond) {
    // Built by hand because MakeTrail activates the object before a test could change the life
    // time. The value is corrected during activation, before any frame runs.
    GameObject* object = GameObject::Create("Mover");
    object->SetActive(false);
    Trail* trail = object->AddComponent<Trail>();
    trail->lifeTime = 0.0f;
    object->SetActive(true);
    EXPECT_FLOAT_EQ(trail->lifeTime, 1.0f);
    RunFrame();
    EXPECT_EQ(trail->pointCnt, 2);
}

}  // namespace
}  // namespace qv
