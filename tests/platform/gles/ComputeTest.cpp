/*
 * Runs small compute kernels through the headless renderer of GlesTest and checks their results by
 * reading buffers and images back to the CPU. A kernel test loads a program by asset path, sets
 * values for the whole program and bindings per kernel index, dispatches a number of groups, then
 * compares the read-back exactly. Result buffers often start with a value no kernel would write,
 * so a skipped dispatch or a stray write shows up as a difference. The partial upload test uses no
 * kernel and checks byte offsets alone.
 */
#include <memory>
#include <vector>
#include "GlesTest.h"
#include "shared/render/GpuBuffer.h"
#include "shared/render/Texture2D.h"

namespace tarla::test {
namespace {
class ComputeTest : public GlesTest {};

TEST_F(ComputeTest, KernelWritesABufferThatReadsBackExactly) {
    ComputeProgram& program = compute("compute/fill.json");
    ASSERT_EQ(program.kernelCount(), 2);
    const int count = 100;  // not a multiple of 32: the last group's extra threads must write nothing
    // Four elements more than the kernel may write, all holding -9, so that a write past count
    // lands in memory the test can read.
    GpuBuffer buffer(count + 4, 16);
    std::vector<vec4> sentinel(count + 4, vec4(-9.0f));
    buffer.upload(sentinel);
    int fill = program.findKernel("Fill");
    ASSERT_EQ(fill, 0);
    program.setFloat("scale", 0.25f);
    program.setInt("count", count);
    program.setVector("offset", vec4(3.5f, -2.0f, 0, 0));
    program.setBuffer(fill, "values", &buffer);
    // 100 / 32 + 1 is 4 groups, 128 threads at 32 a group, so 28 threads run with an index past
    // the count.
    program.dispatch(fill, count / 32 + 1, 1, 1);

    std::vector<vec4> out(count + 4);
    buffer.readBack(out);
    // Element 8, for example, must be (8, 2, 3.5, -2). A scale of 0.25 is a power of two, so the
    // products are exact and need no tolerance.
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(out[static_cast<size_t>(i)], vec4(float(i), float(i) * 0.25f, 3.5f, -2.0f)) << "element " << i;
    for (int i = count; i < count + 4; ++i) EXPECT_EQ(out[static_cast<size_t>(i)], vec4(-9.0f)) << "element " << i;
}

// Values are set once without a kernel index and reach both kernels, while each buffer is set for
// one index only, although both use the name "values".
TEST_F(ComputeTest, KernelsOfOneProgramShareValuesButNotBindings) {
    ComputeProgram& program = compute("compute/fill.json");
    GpuBuffer a(32, 16), b(32, 16);
    std::vector<vec4> zeros(32, vec4(0.0f));
    a.upload(zeros);
    b.upload(zeros);
    program.setInt("count", 32);
    program.setFloat("scale", 1.0f);
    program.setBuffer(0, "values", &a);
    program.setBuffer(1, "values", &b);
    program.dispatch(0, 1, 1, 1);  // Fill writes a
    program.dispatch(1, 1, 1, 1);  // Accumulate adds to b only
    program.dispatch(1, 1, 1, 1);
    std::vector<vec4> outA(32), outB(32);
    a.readBack(outA);
    b.readBack(outB);
    // Element 5 is (5, 5 * 1, 0, 0), where the last two are the offset this test leaves unset.
    EXPECT_EQ(outA[5], vec4(5, 5, 0, 0));
    // Two dispatches add 1 each to zeros.
    EXPECT_EQ(outB[5], vec4(2, 2, 2, 2));  // KERNEL_INDEX of the second kernel is 1
}

TEST_F(ComputeTest, DispatchAfterUploadSeesTheNewData) {
    ComputeProgram& program = compute("compute/fill.json");
    GpuBuffer buffer(32, 16);
    program.setInt("count", 32);
    // Bound before the upload, so the dispatch must see what the buffer holds when it runs and not
    // when it was bound: 10 + 1 = 11.
    program.setBuffer(1, "values", &buffer);
    std::vector<vec4> data(32, vec4(10.0f));
    buffer.upload(data);
    program.dispatch(1, 1, 1, 1);
    std::vector<vec4> out(32);
    buffer.readBack(out);
    EXPECT_EQ(out[31], vec4(11, 11, 11, 11));
}

TEST_F(ComputeTest, KernelWritesAnImageAndSamplesATexture) {
    ComputeProgram& program = compute("compute/image.json");
    EXPECT_EQ(program.kernel(0).groupSize, glm::ivec3(8, 4, 1));
    RenderTexture target(12, 6, 0, TextureFormat::RGBA32F);
    Texture2D height(1, 1, TextureFormat::RGBA32F);
    const float h[4] = {0.5f, 0, 0, 1};
    height.setPixels(std::span<const float>(h, 4));
    program.setTexture(0, "target", &target);
    program.setTexture(0, "heightMap", &height);
    program.setFloat("heightScale", 4.0f);
    // Two by two groups of 8x4 make 16x8 threads, the fewest whole groups that cover the 12x6
    // target; some threads fall outside it.
    program.dispatch(0, 2, 2, 1);
    auto px = pixels(target);
    // The third channel is the sampled height times the scale, 0.5 * 4 = 2. The other checked
    // pixel, index 5 * 12 + 11 = 71, is the last of the image.
    EXPECT_EQ(px[0], vec4(0, 0, 2, 1));
    EXPECT_EQ(px[5 * 12 + 11], vec4(11, 5, 2, 1));
}

TEST_F(ComputeTest, DispatchWithAReleasedBufferIsSkipped) {
    ComputeProgram& program = compute("compute/fill.json");
    GpuBuffer kept(32, 16), released(32, 16);
    std::vector<vec4> data(32, vec4(1.0f));
    kept.upload(data);
    program.setInt("count", 32);
    program.setBuffer(1, "values", &released);
    // Released after it was set, so the program still refers to it. The object stays in scope,
    // only its GPU side is gone.
    released.release();
    EXPECT_FALSE(released.isValid());
    program.dispatch(1, 1, 1, 1);  // must not touch whatever now sits at that binding
    program.setBuffer(1, "values", &kept);
    program.dispatch(1, 1, 1, 1);
    std::vector<vec4> out(32);
    kept.readBack(out);
    // 1 + 1 = 2 proves that one dispatch reached this buffer; 3 would mean the skipped one had run
    // on it too.
    EXPECT_EQ(out[0], vec4(2, 2, 2, 2));
}

TEST_F(ComputeTest, PartialUploadAndReadBackUseOffsets) {
    GpuBuffer buffer(8, 16);
    std::vector<vec4> zeros(8, vec4(0.0f));
    buffer.upload(zeros);
    vec4 two[2] = {vec4(1, 2, 3, 4), vec4(5, 6, 7, 8)};
    // Sizes and offsets are in bytes. The upload fills elements 3 and 4, and the read from 2 * 16
    // returns elements 2 to 4, so the first one back is still zero.
    buffer.upload(two, sizeof two, 3 * 16);
    vec4 back[3];
    buffer.readBack(back, sizeof back, 2 * 16);
    EXPECT_EQ(back[0], vec4(0.0f));
    EXPECT_EQ(back[1], vec4(1, 2, 3, 4));
    EXPECT_EQ(back[2], vec4(5, 6, 7, 8));
}

// A uniform block reads the buffer bound under its name as it is, count and all; nothing bound
// reads as zeros, and a buffer too small for the block is refused rather than read past its end.
TEST_F(ComputeTest, AUniformBlockReadsTheBufferBoundUnderItsName) {
    struct Case {
        const char* name;
        int rows;   // of 16 bytes in the bound buffer (the block is five: four rows, then the count); -1 nothing bound
        bool runs;  // whether the dispatch runs
    };
    const Case cases[] = {{"nothing bound", -1, true},
                          {"the block's size", 5, true},
                          {"bigger than the block: its start", 7, true},
                          {"smaller than the block", 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComputeProgram& program = compute("compute/block.json");
        // The kernel copies what it sees in the block: the count goes to row 0 and the four rows
        // to rows 1 to 4.
        GpuBuffer result(5, 16);
        result.upload(std::vector<vec4>(5, vec4(-9.0f)));
        program.setBuffer(0, "result", &result);
        std::unique_ptr<GpuBuffer> block;
        std::vector<vec4> data;
        if (c.rows >= 0) {
            block = std::make_unique<GpuBuffer>(c.rows, 16);
            for (int i = 0; i < c.rows; ++i) data.push_back(vec4(float(i), 1.5f, -2.0f, 100.0f + float(i)));
            // The count is an integer in the fifth row, so the bits of 3 are stored in a float and
            // not the value 3.0f. With four rows there is no such element to write.
            if (c.rows > 4) data[4] = vec4(glm::intBitsToFloat(3), 0.0f, 0.0f, 0.0f);
            block->upload(data);
        }
        // With nothing bound this passes null, which must read as zeros and still run.
        program.setBuffer(0, "rows", block.get());
        program.dispatch(0, 1, 1, 1);
        std::vector<vec4> out(5);
        result.readBack(out);
        if (!c.runs) {
            EXPECT_EQ(out[0], vec4(-9.0f)) << "the dispatch ran";
            continue;
        }
        EXPECT_EQ(out[0].x, c.rows < 0 ? 0.0f : 3.0f) << "the count in the block";
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(out[i + 1], c.rows < 0 ? vec4(0.0f) : data[i]) << "row " << i;
    }
}

TEST_F(ComputeTest, AUniformBlockFromAReleasedBufferSkipsTheDispatch) {
    ComputeProgram& program = compute("compute/block.json");
    GpuBuffer result(5, 16), records(5, 16);
    result.upload(std::vector<vec4>(5, vec4(-9.0f)));
    records.upload(std::vector<vec4>(5, vec4(1.0f)));
    program.setBuffer(0, "result", &result);
    program.setBuffer(0, "rows", &records);
    // Unlike a null binding, which reads as zeros and runs, a buffer released after being bound
    // must stop the dispatch, leaving the result at -9.
    records.release();
    program.dispatch(0, 1, 1, 1);
    std::vector<vec4> out(5);
    result.readBack(out);
    EXPECT_EQ(out[0], vec4(-9.0f));
}
}  // namespace
}  // namespace tarla::test
