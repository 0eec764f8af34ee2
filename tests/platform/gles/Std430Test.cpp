/*
 * Checks that a C++ struct, a std430 layout helper and the GLSL compiler place the members of one
 * record alike. Static assertions compare the struct with the helper at compile time, the first
 * test asks the linked GL program for its offsets, and the second sends records through a kernel
 * and reads them back. The buffer copies move raw bytes, so they carry the right values only while
 * these layouts agree.
 */
#include <cstddef>
#include <vector>
#include "GlesTest.h"
#include "platform/gles/Gl.h"
#include "platform/gles/GlProgram.h"
#include "shared/render/GpuBuffer.h"
#include "shared/render/Std430.h"

namespace tarla::test {
namespace {
// The 64-byte record of compute/records.glsl, mapped once here and checked by the compiler.
struct Record {
    // Offsets run 0, 16, 28, 32, 40, 48, 52, 56, 60. The float after the vec3 fills bytes 28 to
    // 31, so the record has no padding; reordering members can break that.
    vec4 position;
    vec3 velocity;
    float life;
    glm::ivec2 cell;
    vec2 uv;
    uint32_t flags;
    float weight;
    int32_t id;
    float spare;
};
using RecordLayout = std430::Layout<vec4, vec3, float, glm::ivec2, vec2, uint32_t, float, int32_t, float>;
static_assert(sizeof(Record) == 64 && RecordLayout::stride == 64);
static_assert(offsetof(Record, velocity) == RecordLayout::offset(1));
static_assert(offsetof(Record, life) == RecordLayout::offset(2));
static_assert(offsetof(Record, cell) == RecordLayout::offset(3));
static_assert(offsetof(Record, uv) == RecordLayout::offset(4));
static_assert(offsetof(Record, flags) == RecordLayout::offset(5));
// weight and id are pinned without lines of their own: flags at 48 and spare at 60 leave room for
// just those two four-byte members.
static_assert(offsetof(Record, spare) == RecordLayout::offset(8));
// A vec3 followed by a vec4 is where C++ and std430 part ways: the helper says so.
static_assert(std430::Layout<vec3, vec4>::offset(1) == 16 && sizeof(vec3) == 12);
// Packed records that std430 cannot express as a struct array (read as float arrays in GLSL).
static_assert(std430::Layout<vec3, vec2>::stride == 32);
// The members take 40 bytes, rounded up to 48 because the vec4 alignment of 16 applies to the
// array stride.
static_assert(std430::Layout<vec4, vec4, float, int32_t>::stride == 48);

class Std430Test : public GlesTest {};

TEST_F(Std430Test, CompilerOffsetsOfTheGlslRecordMatchTheCppStruct) {
    ComputeProgram& program = compute("compute/records.json");
    GLuint prog = static_cast<const gles::GlProgram*>(program.kernel(0).program.get())->program.id();
    struct Field {
        const char* name;
        size_t offset;
    };
    const Field fields[] = {{"position", offsetof(Record, position)}, {"velocity", offsetof(Record, velocity)},
                            {"life", offsetof(Record, life)},         {"cell", offsetof(Record, cell)},
                            {"uv", offsetof(Record, uv)},             {"flags", offsetof(Record, flags)},
                            {"weight", offsetof(Record, weight)},     {"id", offsetof(Record, id)},
                            {"spare", offsetof(Record, spare)}};
    for (const Field& f : fields) {
        // GL lists an array of structs in a buffer by its first element, so the offset found for
        // element 0 is the member's offset within the record.
        std::string name = std::string("inputs[0].") + f.name;
        GLuint index = glGetProgramResourceIndex(prog, GL_BUFFER_VARIABLE, name.c_str());
        ASSERT_NE(index, GL_INVALID_INDEX) << name;
        const GLenum props[2] = {GL_OFFSET, GL_TOP_LEVEL_ARRAY_STRIDE};
        // Starting at -1 makes both comparisons fail if the query writes nothing.
        GLint values[2] = {-1, -1};
        glGetProgramResourceiv(prog, GL_BUFFER_VARIABLE, index, 2, props, 2, nullptr, values);
        EXPECT_EQ(static_cast<size_t>(values[0]), f.offset) << f.name;
        EXPECT_EQ(values[1], 64) << f.name;
    }
}

TEST_F(Std430Test, RecordsMakeARoundTripThroughAKernel) {
    ComputeProgram& program = compute("compute/records.json");
    const int count = 40;  // two groups, the second partly idle
    std::vector<Record> in(count);
    for (int i = 0; i < count; ++i) {
        float f = static_cast<float>(i);
        // The id is i + 1, so its negation shows even in record 0. weight and spare go in as 0 and
        // -1, values the kernel must replace.
        in[static_cast<size_t>(i)] = Record{vec4(f, -f, 0.5f * f, 1.0f), vec3(1, 2, 3) * f, 10.0f + f, glm::ivec2(i, -i),
                                            vec2(0.25f, f),  static_cast<uint32_t>(i) * 3u, 0.0f, i + 1, -1.0f};
    }
    GpuBuffer inputs(count, sizeof(Record)), outputs(count, sizeof(Record));
    inputs.upload(in);
    std::vector<Record> blank(count, Record{});
    outputs.upload(blank);
    program.setBuffer(0, "recordsIn", &inputs);
    program.setBuffer(0, "recordsOut", &outputs);
    // 40 / 32 + 1 = 2 groups, which is 64 invocations for 40 records.
    program.dispatch(0, count / 32 + 1, 1, 1);
    std::vector<Record> out(count);
    outputs.readBack(out);
    for (int i = 0; i < count; ++i) {
        const Record& a = in[static_cast<size_t>(i)];
        const Record& b = out[static_cast<size_t>(i)];
        SCOPED_TRACE(i);
        // The inputs are small integers, halves and quarters, exact in float, so plain equality
        // works without a tolerance.
        EXPECT_EQ(b.position, a.position + vec4(1.0f));
        EXPECT_EQ(b.velocity, a.velocity * 2.0f);
        EXPECT_EQ(b.life, a.life - 0.5f);
        EXPECT_EQ(b.cell, a.cell + glm::ivec2(1, -1));
        EXPECT_EQ(b.uv, vec2(a.uv.y, a.uv.x));
        // The largest input flag value is 39 * 3 = 117, so the top bit can only come from the
        // kernel.
        EXPECT_EQ(b.flags, a.flags | 0x80000000u);
        EXPECT_EQ(b.weight, static_cast<float>(a.id));
        EXPECT_EQ(b.id, -a.id);
        EXPECT_EQ(b.spare, 7.0f);
    }
}
}  // namespace
}  // namespace tarla::test
