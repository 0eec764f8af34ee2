// The phone profiles: the renderer on this desktop driver refuses, with one clear error, what a
// weak GLES 3.1 phone GPU cannot do, and reports only the formats such a GPU has, so that the
// game takes the path a phone leaves it.
#include <string>
#include <vector>
#include "Collect.h"
#include "GlesTest.h"
#include "shared/render/Draw.h"
#include "shared/render/FormatSupport.h"
#include "shared/render/Texture2D.h"

namespace tarla::test {
namespace {
// Starts each test under the "phone-strict" profile and gathers what the device logs, so a test
// can check both the refusal and its wording.
class DeviceLimitsTest : public GlesTest {
protected:
    void SetUp() override {
        GlesTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function. Without this check,
        // use would go on with a context that may be null.
        if (HasFatalFailure()) return;
        use("phone-strict");
    }
    // Replaces the renderer by one with the given profile on the same context. The second cache
    // goes first because it was built on the old renderer's device. Assets must be loaded again
    // afterwards through the new renderer.
    void use(const std::string& profile) {
        game.reset();
        renderer.reset();
        std::string error;
        gles::Renderer::Options options{TARLA_GLES_TEST_ASSETS, {32, 32}};
        options.deviceLimits = profile;
        renderer = gles::Renderer::create(*context, options, error);
        ASSERT_TRUE(renderer) << error;
        // Set after creation, so lines logged while the renderer is being made are not collected.
        renderer->device().log = [this](const std::string& line) { said.push_back(line); };
    }
    std::string saidText() const {
        std::string all;
        for (const std::string& s : said) all += s + "\n";
        return all;
    }
    // Takes the result by value because collect consumes it. The template lets shaders and compute
    // programs share the check; an asset that loads after all fails the test here.
    template <class T> std::string refusalOf(DataResult<T*> loaded) {
        DataError error;
        EXPECT_FALSE(collect(std::move(loaded), error));
        return error.text();
    }
    // Keeps growing across a change of profile, so tests clear it before the step whose lines they
    // count.
    std::vector<std::string> said;
};

TEST_F(DeviceLimitsTest, AnUnknownProfileIsRefusedNamingTheKnownOnes) {
    gles::Renderer::Options options{TARLA_GLES_TEST_ASSETS, {32, 32}};
    options.deviceLimits = "tablet";
    std::string error;
    // The old renderer gives up the context first. With no renderer left, TearDown returns early
    // and does not look at GL errors.
    renderer.reset();
    EXPECT_FALSE(gles::Renderer::create(*context, options, error));
    EXPECT_NE(error.find("unknown device limits \"tablet\" (there are full, phone, phone-strict)"), std::string::npos)
        << error;
}

// Each case goes over one limit: storage buffers in a vertex shader, 256 invocations against 128,
// or a block of 32768 bytes against 16384.
TEST_F(DeviceLimitsTest, ProgramsBeyondAPhoneAreRefusedWithWhatTheyUse) {
    const struct {
        bool compute;
        const char* path;
        const char* says;
    } cases[] = {
        {false, "shaders/vertex_storage.json", "device limits \"phone-strict\": the vertex shader reads storage buffer \"offsets\""},
        {true, "compute/wide_group.json", "device limits \"phone-strict\": 256 compute invocations a group, more than 128"},
        {true, "compute/big_block.json", "uniform block \"rows\" holds 32768 bytes, more than 16384"},
    };
    for (const auto& c : cases) {
        const std::string error = c.compute ? refusalOf(assets().computeProgram(c.path)) : refusalOf(assets().shader(c.path));
        EXPECT_NE(error.find(c.says), std::string::npos) << c.path << ": " << error;
        EXPECT_NE(error.find(c.path), std::string::npos) << "the fault names the file: " << error;
    }
    // The same programs are fine where the driver has what they use.
    use("full");
    // Shows that the refusals came from the profile and not from faults in these two files.
    DataError error;
    EXPECT_TRUE(collect(assets().shader("shaders/vertex_storage.json"), error)) << error.text();
    EXPECT_TRUE(collect(assets().computeProgram("compute/big_block.json"), error)) << error.text();
}

// The strict profile takes 32-bit float targets away altogether and leaves half floats with a
// single sample. The milder one gives 32-bit targets back, but still without filtering.
TEST_F(DeviceLimitsTest, FormatsReadAsAPhonesHalfFloatTargetsWithoutAntiAliasing) {
    const FormatSupport full = render::formatSupport(TextureFormat::RGBA32F);
    EXPECT_FALSE(full.renderable);
    EXPECT_FALSE(full.filterable);
    const FormatSupport half = render::formatSupport(TextureFormat::RGBA16F);
    EXPECT_TRUE(half.renderable && half.filterable);
    EXPECT_EQ(half.maxSamples, 1) << "no multisampled float targets";
    // Only an upper bound, as the driver underneath may offer fewer.
    EXPECT_LE(render::formatSupport(TextureFormat::RGBA8).maxSamples, 4);
    use("phone");
    EXPECT_TRUE(render::formatSupport(TextureFormat::RGBA32F).renderable) << "phone keeps 32-bit float targets";
    EXPECT_FALSE(render::formatSupport(TextureFormat::RGBA32F).filterable);
}

TEST_F(DeviceLimitsTest, TargetsAndTexturesBeyondAPhoneAreRefusedOnceEach) {
    const struct {
        RenderTextureDesc desc;
        const char* says;
    } cases[] = {
        {{4096, 16, 0, TextureFormat::RGBA8, 1, false}, "4096x16 is larger than 2048 texels"},
        {{16, 16, 0, TextureFormat::RGBA32F, 1, false}, "cannot be rendered into as RGBA32F"},
        {{16, 16, 0, TextureFormat::RGBA16F, 4, false}, "asks for 4 samples of RGBA16F, at most 1"},
    };
    for (const auto& c : cases) {
        said.clear();
        RenderTexture target(c.desc);
        // The path is how the message names the target.
        target.path = "target";
        // The same target is set and cleared three times, yet exactly one line may be logged, or a
        // game drawing each frame would flood the log.
        for (int i = 0; i < 3; ++i) {
            Draw::setTarget(&target);
            Draw::clear(true, true, vec4(1.0f));
        }
        Draw::setTarget(nullptr);
        ASSERT_EQ(said.size(), 1u) << c.says << "\n" << saidText();
        EXPECT_NE(said[0].find("device limits \"phone-strict\": render texture \"target\" "), std::string::npos) << said[0];
        EXPECT_NE(said[0].find(c.says), std::string::npos) << said[0];
    }
    // The allowed counterpart, half float with one sample: nothing is logged and the clear colour
    // can be read back.
    RenderTexture fine(RenderTextureDesc{16, 16, 0, TextureFormat::RGBA16F, 1, false});
    said.clear();
    Draw::setTarget(&fine);
    Draw::clear(true, true, vec4(0.5f));
    Draw::setTarget(nullptr);
    EXPECT_TRUE(said.empty()) << saidText();
    EXPECT_TRUE(near(pixel(fine, 3, 3), vec4(0.5f)));

    // Only the width is over the limit, 4096 against 2048. The refusal is looked for after the
    // blit that samples the texture.
    Texture2D wide(4096, 4);
    wide.path = "wide";
    RenderTexture out(4, 4, 0, TextureFormat::RGBA8);
    Material tint(shader("shaders/tinted.json"));
    Draw::blit(wide, &out, tint);
    EXPECT_NE(saidText().find("texture \"wide\" 4096x4 is larger than 2048 texels"), std::string::npos) << saidText();
}

// A phone that cannot filter 32-bit floats samples such a texture as black; so does the profile,
// and it says why. Nearest sampling reads the texels.
TEST_F(DeviceLimitsTest, LinearlyFilteredFloatTexturesReadBlackAndSaySo) {
    // The strict profile would not do here, since source and destination are both 32-bit float
    // targets and it refuses to render into those.
    use("phone");
    for (Filtering filtering : {Filtering::Linear, Filtering::Nearest}) {
        said.clear();
        RenderTexture source(4, 4, 0, TextureFormat::RGBA32F), destination(4, 4, 0, TextureFormat::RGBA32F);
        source.path = "float state";
        source.filtering = filtering;
        Draw::setTarget(&source);
        Draw::clear(true, true, vec4(0.25f, 0.5f, 0.75f, 1.0f));
        Draw::setTarget(nullptr);
        Material m(shader("shaders/tinted.json"));
        // A white tint leaves the sampled colour as it is, so the destination shows what the
        // sampler returned.
        m.setColor("_Tint", vec4(1.0f));
        Draw::blit(source, &destination, m);
        if (filtering == Filtering::Linear) {
            // Black here has zero alpha as well, which sets it apart from the source in all four
            // channels.
            EXPECT_TRUE(near(pixel(destination, 1, 1), vec4(0.0f))) << "read as black";
            EXPECT_NE(saidText().find("texture \"float state\" is RGBA32F with linear filtering"), std::string::npos)
                << saidText();
        } else {
            EXPECT_TRUE(near(pixel(destination, 1, 1), vec4(0.25f, 0.5f, 0.75f, 1.0f)));
            // Nearest sampling is within the profile, so it must not log anything either.
            EXPECT_TRUE(said.empty()) << saidText();
        }
    }
}
}  // namespace
}  // namespace tarla::test
