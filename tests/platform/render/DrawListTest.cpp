/*
 * Checks the path from a scene to recorded draws: renderables and decals go into
 * DrawListBuilder::Build, which culls them by layer and view volume, splits them by material and
 * returns a sorted DrawList, and a NullRenderDevice then records it. Most checks compare the
 * sequence of object ids, because that shows both what was kept and in what order. Renderables and
 * decals carry plain pointers to meshes and materials, so the fixture or the test body has to keep
 * those alive while a list is in use.
 */
#include "platform/render/DrawList.h"

#include <gtest/gtest.h>

#include "platform/render/DrawListBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/NullRenderDevice.h"
#include "tests/platform/render/RenderTestMeshes.h"

namespace qv {
namespace {

const char* STAGES = "#ifdef VERTEX\nvoid main() {}\n#endif\n#ifdef FRAGMENT\nvoid main() {}\n#endif\n";

TEST(DrawList, OpaqueInQueueThenAddOrderTransparentBackToFront) {
    struct Entry {
        int Id, Queue;
        float Depth;
    };
    const std::vector<Entry> entries = {
        {1, 3000, 5}, {2, 2000, 1}, {3, 3000, 20}, {4, 2000, 50}, {5, 2450, 3}, {6, 3100, 100}, {7, 3000, 10},
        {8, 1000, 9},
    };
    DrawList list;
    for (const Entry& e : entries) {
        DrawItem item;
        item.ObjectId = e.Id;
        item.Queue = e.Queue;
        item.Depth = e.Depth;
        list.Add(item);
    }
    list.Sort();
    std::vector<uint64_t> order;
    for (const DrawItem& item : list.Items()) order.push_back(item.ObjectId);
    // Queues 1000, 2000 and 2450 come first; 2 stays ahead of 4 by add order, whatever their
    // depths. Within queue 3000 the depths fall 20, 10, 5, giving 3, 7, 1. Item 6 has the greatest
    // depth of all but comes last, because its queue 3100 is compared before depth.
    EXPECT_EQ(order, (std::vector<uint64_t>{8, 2, 4, 5, 3, 7, 1, 6}));
}

class DrawListBuilderTest : public ::testing::Test {
protected:
    std::shared_ptr<Shader> _opaque = Shader::FromSource("opaque", STAGES);
    std::shared_ptr<Shader> _glass = Shader::FromSource("glass", std::string("#pragma blend alpha\n") + STAGES);
    // The explicit queue 2900 places decals after the opaque materials and before the glass, which
    // sorts with the transparent ones.
    std::shared_ptr<Shader> _decal =
        Shader::FromSource("decal", std::string("#pragma blend alpha\n#pragma queue 2900\n") + STAGES);
    // The materials are built from the shaders above, so the shaders must stay declared before
    // them.
    Material _ground{_opaque, "ground"};
    Material _window{_glass, "window"};
    Material _decalMaterial{_decal, "decal"};
    std::shared_ptr<Mesh> _cube = test::MakeCube(1.0f);
    CameraView _camera;

    void SetUp() override {
        // From here the default rotation looks along +z, so an object at z has depth z + 10, and
        // one at z = -20 is behind the camera.
        _camera.Position = Vector3(0, 0, -10);
        _camera.PixelRect = Rect(0, 0, 640, 480);
    }

    Renderable Make(Vector3 position, const Material* material, int id, int layer = 0) const {
        Renderable r;
        r.MeshData = _cube.get();
        r.Materials = {material};
        r.ObjectToWorld = Matrix4x4::Translate(position);
        // The bounds are worked out from the same matrix that places the mesh, so the box and the
        // drawn position agree.
        r.WorldBounds = TransformBounds(_cube->GetBounds(), r.ObjectToWorld);
        r.ObjectId = id;
        r.Layer = layer;
        return r;
    }

    // An id appears once per draw item, so a mesh drawn in two parts is listed twice.
    static std::vector<uint64_t> Ids(const DrawList& list) {
        std::vector<uint64_t> ids;
        for (const DrawItem& item : list.Items()) ids.push_back(item.ObjectId);
        return ids;
    }
};

TEST_F(DrawListBuilderTest, CullsByLayerAndViewVolume) {
    const std::vector<Renderable> scene = {
        Make({0, 0, 0}, &_ground, 1, 0),    Make({0, 0, -20}, &_ground, 2, 0),  // behind the camera
        Make({1, 0, 0}, &_ground, 3, 5),    Make({200, 0, 0}, &_ground, 4, 0),  // far outside
        Make({-1, 0, 2}, &_ground, 5, 31),
    };
    struct Case {
        int Mask;
        std::vector<uint64_t> Expected;
    };
    // Objects 2 and 4 lie outside the view and are missing whatever the mask. Layer 31 uses the
    // top bit of the int, so the third mask checks that the sign bit works like the others and
    // keeps object 5.
    const Case cases[] = {
        {~0, {1, 3, 5}},
        {1 << 0, {1}},
        {(1 << 5) | (1 << 31), {3, 5}},
        {0, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Ids(DrawListBuilder::Build(_camera, c.Mask, scene, {})), c.Expected);
}

TEST_F(DrawListBuilderTest, DrawsEachSubMeshWithItsMaterialAndSortsTransparentBackToFront) {
    auto twoParts = std::make_shared<Mesh>(*test::MakeCube(1.0f));
    // The indices are copied out before the split, because the calls below rewrite the mesh they
    // came from.
    const std::vector<uint32_t> all = twoParts->Triangles();
    twoParts->SetSubMeshCount(2);
    // The cube has 12 triangles, or 36 indices: the first 6 make two triangles for part 0 and the
    // other 30 go to part 1.
    twoParts->SetTriangles(std::vector<uint32_t>(all.begin(), all.begin() + 6), 0);
    twoParts->SetTriangles(std::vector<uint32_t>(all.begin() + 6, all.end()), 1);

    Renderable mixed = Make({0, 0, 0}, &_ground, 1);
    mixed.MeshData = twoParts.get();
    mixed.Materials = {&_ground, &_window};
    Renderable onlyFirst = Make({0, 0, 5}, &_ground, 2);
    onlyFirst.MeshData = twoParts.get();  // one material: the second part is not drawn
    const std::vector<Renderable> scene = {Make({0, 0, 2}, &_window, 3), mixed, onlyFirst,
                                           Make({0, 0, 8}, &_window, 4)};
    const DrawList list = DrawListBuilder::Build(_camera, ~0, scene, {});
    // The opaque parts of 1 and 2 keep scene order. The glass follows by falling depth: object 4
    // at 18, object 3 at 12, then the second part of object 1 at 10.
    ASSERT_EQ(Ids(list), (std::vector<uint64_t>{1, 2, 4, 3, 1}));
    EXPECT_EQ(list.Items()[0].SubMesh, 0);
    EXPECT_EQ(list.Items()[4].SubMesh, 1);
    EXPECT_EQ(list.Items()[4].MaterialData, &_window);
}

TEST_F(DrawListBuilderTest, DecalsCoverOpaqueReceiversInsideTheirBoxOnly) {
    DecalSource decal;
    decal.Volume.Position = Vector3(0, 5, 0);
    // The projector looks straight down from y = 5, and its size of 1 is a half extent, so its box
    // holds the cubes near x = 0 but stops well short of the one at x = 6.
    decal.Volume.Rotation = Quaternion::LookRotation(Vector3::Down(), Vector3::Forward());
    decal.Volume.OrthographicSize = 1.0f;
    decal.Volume.NearClip = 0.1f;
    decal.Volume.FarClip = 10.0f;
    decal.MaterialData = &_decalMaterial;
    decal.ObjectId = 99;
    decal.IgnoreLayers = 1 << 8;
    const std::vector<Renderable> scene = {
        Make({0, 0, 0}, &_ground, 1),      // under the decal
        Make({6, 0, 0}, &_ground, 2),      // beside it
        Make({0.5f, 1, 0}, &_window, 3),   // inside but transparent
        Make({-0.5f, 0, 0}, &_ground, 4, 8),  // inside but on an ignored layer
    };
    const DrawList list = DrawListBuilder::Build(_camera, ~0, scene, {decal});
    // These pointers lead into the list's own items, so the list must outlive them.
    std::vector<const DrawItem*> decals;
    for (const DrawItem& item : list.Items())
        if (item.IsDecal) decals.push_back(&item);
    ASSERT_EQ(decals.size(), 1u);
    EXPECT_EQ(decals[0]->ObjectId, 99);
    EXPECT_EQ(decals[0]->MaterialData, &_decalMaterial);
    EXPECT_EQ(decals[0]->ObjectToWorld.m[12], 0.0f) << "drawn with the receiver's matrix";
    EXPECT_EQ(Ids(list), (std::vector<uint64_t>{1, 2, 4, 99, 3})) << "after the opaque queue, before transparent";

    decal.Layer = 3;
    // The mask clears bit 3 alone; the scene's objects are on layers 0 and 8 and are still drawn.
    EXPECT_EQ(Ids(DrawListBuilder::Build(_camera, ~(1 << 3), scene, {decal})), (std::vector<uint64_t>{1, 2, 4, 3}))
        << "a camera that does not see the projector's layer draws no decal";
}

TEST_F(DrawListBuilderTest, TheNullDeviceRecordsObjectsAndTriangles) {
    const std::vector<Renderable> scene = {Make({0, 0, 0}, &_ground, 1), Make({0, 0, -20}, &_ground, 2),
                                           Make({0, 0, 3}, &_window, 3)};
    NullRenderDevice device;
    RenderView view;
    view.Camera = _camera;
    view.ClearColor = Color(0.0f, 0.5f, 1.0f, 1.0f);
    device.BeginFrame(64, 32);
    device.DrawView(view, DrawListBuilder::Build(_camera, ~0, scene, {}));
    device.EndFrame();
    EXPECT_EQ(device.FramesDrawn(), 1);
    ASSERT_EQ(device.Views().size(), 1u);
    EXPECT_TRUE(device.WasDrawn(1));
    EXPECT_FALSE(device.WasDrawn(2));
    EXPECT_EQ(device.TrianglesOf(3), 12u);
    // Two cubes of 12 triangles each are drawn; the one behind the camera adds nothing.
    EXPECT_EQ(device.TriangleCount(), 24u);
    EXPECT_EQ(device.DrawCount(), 2u);
    EXPECT_EQ(device.Views()[0].Draws[1].MaterialName, "window");
    EXPECT_EQ(device.Views()[0].Draws[1].ShaderName, "glass");
    EXPECT_EQ(device.Views()[0].Draws[0].MeshName, "cube");

    FrameCapture frame;
    ASSERT_TRUE(device.ReadFrame(frame));
    EXPECT_EQ(frame.Width, 64);
    uint8_t rgba[4];
    frame.PixelAt(10, 10, rgba);
    EXPECT_EQ(rgba[0], 0);
    // The clear colour's green of 0.5 is 127.5 on the byte scale and is expected to round up to
    // 128.
    EXPECT_EQ(rgba[1], 128);
    EXPECT_EQ(rgba[2], 255);

    device.BeginFrame(64, 32);
    EXPECT_TRUE(device.Views().empty()) << "each frame starts a new record";
}

}  // namespace
}  // namespace qv
