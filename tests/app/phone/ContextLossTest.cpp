// A phone can take the GL context away from the game (a driver reset, the system reclaiming the
// GPU in the background). The renderer is told, a new context is made, and the game goes on:
// what the CPU side keeps is made again, what lived only on the GPU starts from its initial fill.
#include <cmath>
#include <vector>
#include "GameOnGpu.h"
#include "platform/gles/GlObjects.h"
#include "shared/Scene.h"
#include "shared/SceneObject.h"
#include "shared/Time.h"
#include "shared/engine/EngineContext.h"
#include "snow/TerrainCamera.h"

namespace tarla::test {
namespace {
// Takes the GL context away in the middle of a level and checks that the game plays on in a new
// one. One test compares the live GL objects and the snow's floor heights before and after the
// loss, the other compares the picture with that of an undisturbed run at the same frame. The
// scene is not reloaded after the loss, so the CPU side must carry it over.
class ContextLossTest : public GameOnGpu {
protected:
    void loseAndRemakeContext() {
        // The order matters: the renderer hears of the loss first, the old context goes before a
        // new one is made, and the engine is told last, when the renderer already works in the new
        // context.
        renderer->contextLost();
        context.reset();
        std::string error;
        context = window::HeadlessGlContext::create(error);
        ASSERT_TRUE(context) << error;
        ASSERT_TRUE(renderer->contextRestarted(*context, error)) << error;
        engine->gpuRestarted();
    }
    std::vector<uint8_t> screen() {
        std::vector<uint8_t> rgba;
        ivec2 size;
        EXPECT_TRUE(renderer->device().readScreen(rgba, size));
        return rgba;
    }
    // One count for each kind of object, in enum order. A single total would hide a lost texture
    // made up for by a leaked buffer.
    static std::vector<int> liveByKind() {
        std::vector<int> live;
        for (int k = 0; k < int(gles::GlKind::Count); ++k) live.push_back(gles::liveGlObjects(gles::GlKind(k)));
        return live;
    }
    static std::string glErrors(gles::Renderer& r) {
        std::string all;
        for (const auto& e : r.glErrors()) all += e + "\n";
        return all;
    }
};

TEST_F(ContextLossTest, AWinterLevelGoesOnInANewContextWithAsManyGpuObjects) {
    load("level12");
    frames(40);
    const SceneObject* snowCamera = engine->scene()->find("SnowCamera");
    ASSERT_NE(snowCamera, nullptr);
    const TerrainCamera& snow = *snowCamera->findComponent<TerrainCamera>();
    std::vector<vec4> floorBefore;
    ASSERT_TRUE(snow.GetFloorHeight()->readPixels(floorBefore));
    std::vector<int> before = liveByKind();
    ASSERT_GT(renderer->liveGlObjects(), 0);
    ASSERT_EQ(glErrors(*renderer), "");

    loseAndRemakeContext();
    frames(2);
    EXPECT_EQ(liveByKind(), before) << "textures, buffers, framebuffers, renderbuffers, vertex arrays, programs";
    EXPECT_EQ(glErrors(*renderer), "");
    std::vector<vec4> floorAfter;
    ASSERT_TRUE(snow.GetFloorHeight()->readPixels(floorAfter));
    EXPECT_TRUE(floorAfter == floorBefore) << "the floor under the snow is drawn again in the new context";
    // Read after the restart, so a higher number later proves passes made in the new context.
    const int passes = snow.combinePasses();
    frames(20);
    EXPECT_GT(snow.combinePasses(), passes) << "the snow goes on";
    EXPECT_EQ(liveByKind(), before);
    EXPECT_EQ(glErrors(*renderer), "");
}

TEST_F(ContextLossTest, AGreenLevelsNextFrameInANewContextIsAFreshLoadsFrame) {
    constexpr int before = 30;
    load("level1");
    frames(before + 1);
    const std::vector<uint8_t> fresh = screen();

    load("level1");
    // Here 30 frames, the loss and 1 more frame make 31, the same as the undisturbed run's 30 + 1,
    // so both pictures show the same moment.
    frames(before);
    loseAndRemakeContext();
    frames(1);
    const std::vector<uint8_t> restarted = screen();

    ASSERT_EQ(restarted.size(), fresh.size());
    ASSERT_FALSE(fresh.empty());
    size_t differing = 0;
    double total = 0.0;
    for (size_t i = 0; i < fresh.size(); ++i) {
        const int d = std::abs(int(fresh[i]) - int(restarted[i]));
        total += d;
        // The two limits catch different faults. If 2% of the channels were off by 20, the mean
        // would be only 0.4 and pass, but the share of channels over 8 would be above 1% and fail.
        if (d > 8) ++differing;
    }
    EXPECT_LT(total / double(fresh.size()), 1.0) << "mean difference per channel, of 255";
    EXPECT_LT(double(differing) / double(fresh.size()), 0.01) << "channels more than 8/255 apart";
}
}  // namespace
}  // namespace tarla::test
