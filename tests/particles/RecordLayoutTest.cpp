// The records as the particle system builds them from the scene, and as the kernels read them
// back on the GPU: a small kernel that includes the game's own buffer declarations copies what
// it reads into an output buffer.
#include <cmath>
#include <fstream>
#include <sstream>
#include <glm/gtc/quaternion.hpp>
#include "ParticleFixture.h"
#include "TempDir.h"
#include "platform/gles/AssetCache.h"
#include "shared/render/GpuBuffer.h"
#include "Collect.h"

namespace tarla::testing {
namespace {
// A file that cannot be opened gives an empty string, not an error, so a caller that needs the
// text has to check for that.
std::string gameFile(const std::string& path) {
    std::ifstream f(std::string(TARLA_SOURCE_ASSETS) + "/" + path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Slot 0: how many records of each kind the kernel sees; then every record as vec4s.
const char* echoKernel = R"(
#include "compute/include/snow_records.glsl"
layout(local_size_x = 32) in;
layout(std430, binding = 5) buffer echoBuffer { vec4 echo[]; };
void main() {
    if (gl_GlobalInvocationID.x != 0u) return;
    int o = 0;
    echo[o++] = vec4(float(sphereRecords()), float(boxRecords()), float(capsuleRecords()), float(effectorCount()));
    echo[o++] = vec4(float(particles.length()), 0.0, 0.0, 0.0);
    for (int i = 0; i < sphereRecords(); ++i) echo[o++] = spheres[i];
    for (int i = 0; i < boxRecords(); ++i) {
        echo[o++] = boxes[i].position;
        for (int c = 0; c < 4; ++c) echo[o++] = boxes[i].worldToObject[c];
        for (int c = 0; c < 4; ++c) echo[o++] = boxes[i].objectToWorld[c];
    }
    for (int i = 0; i < capsuleRecords(); ++i) {
        echo[o++] = capsules[i].position_rad;
        echo[o++] = capsules[i].rotation_height;
        echo[o++] = capsuleRotation(capsules[i]);
        echo[o++] = vec4(capsuleAxis(capsules[i]), 0.0);
    }
    for (int i = 0; i < effectorCount(); ++i) {
        Effector e = effectorAt(i);
        echo[o++] = vec4(e.position, e.radius);
        echo[o++] = vec4(e.direction, e.force);
        echo[o++] = vec4(e.attraction, float(e.kind), 0.0, 0.0);
    }
    for (int i = 0; i < particles.length(); ++i) echo[o++] = particles[i].seed;
}
)";

// The declarations of the record blocks as the kinds' descriptions make them.
std::string blockDeclarations() {
    // The result is searched for verbatim in the game's GLSL, so spaces, line ends and the order
    // of the kinds are all part of the check. A kind with flat rows is declared as a plain vec4
    // array: 16 records of 40 bytes take 16 * 40 / 16 = 40 rows, whereas std140 would pad an array
    // of 40-byte structs to 48 bytes each.
    std::ostringstream out;
    out << "// The record blocks, written from the kinds' descriptions in src/particles/ParticleRecords.h.\n";
    for (const RecordKind* k : recordKinds) {
        out << "const int " << k->limitName << " = " << k->limit << ";\n";
        if (k->glslFields) out << "struct " << k->glslRecord << " { " << k->glslFields << " };\n";
        auto block = [&](const char* name, const char* member) {
            out << "layout(std140) uniform " << name << " { ";
            if (k->flatRows)
                out << "vec4 " << member << "[" << k->limitName << " * " << k->stride << " / 16]";
            else
                out << k->glslRecord << " " << member << "[" << k->limitName << "]";
            // The count follows the array, which ends on a 16-byte boundary, and std140 rounds the
            // block up to a whole row. That is the extra 16 bytes in the buffer sizes checked
            // below.
            out << "; int " << name << "Count; };\n";
        };
        // The record struct is written once above and shared: the block of previous records
        // repeats the layout under its own names.
        block(k->block, k->member);
        if (k->previousBlock) block(k->previousBlock, k->previousMember);
    }
    return out.str();
}

// Bytes of one record in std140, from its GLSL members (every member a whole number of rows).
int std140Bytes(const RecordKind& k) {
    // A kind without a field list uses a built-in GLSL type as its record, and only vec4 is known
    // here. The -1 for anything else cannot equal a stride, so an unknown type fails the
    // comparison instead of slipping through.
    if (!k.glslFields) return std::string(k.glslRecord) == "vec4" ? 16 : -1;
    std::istringstream fields(k.glslFields);
    // Fields are read as pairs of words, a type and then a name with its semicolon, so each member
    // needs its own declaration. One vec4 and two mat4 give 16 + 64 + 64 = 144 bytes, the box
    // record's size.
    int bytes = 0;
    for (std::string type, name; fields >> type >> name;) {
        if (type == "vec4") bytes += 16;
        else if (type == "mat4") bytes += 64;
        else return -1;
    }
    return bytes;
}

::testing::AssertionResult same(vec4 a, vec4 b, float tolerance = 1e-5f) {
    // The comparison is negated as a whole so that a NaN, for which `<=` is false, counts as a
    // difference.
    for (int i = 0; i < 4; ++i)
        if (!(std::fabs(a[i] - b[i]) <= tolerance))
            return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w
                                                 << ") is not (" << b.x << ", " << b.y << ", " << b.z << ", " << b.w
                                                 << ")";
    return ::testing::AssertionSuccess();
}

// Adds a way to see records from the kernel's side: echo() builds a program around the game's own
// declarations, and run() binds a system's buffers to it and returns what it wrote. Tests can then
// compare that with the records held on the CPU, which catches a layout mismatch that looking at
// either side alone would miss.
class RecordLayoutTest : public ParticleFixture {
protected:
    // The echo kernel over copies of the game's declarations, in a root of its own.
    ComputeProgram& echo() {
        // Both files keep their relative paths, because the new cache resolves the kernel's
        // include from the temporary directory and not from the game's assets.
        for (const char* f : {"compute/include/snow_records.glsl", "shaders/include/snow_particle.glsl"})
            dir.write(f, gameFile(f));
        dir.write("compute/echo.comp", echoKernel);
        dir.write("compute/echo.json", R"({ "source": "compute/echo.comp", "kernels": [ { "name": "Echo" } ] })");
        cache = std::make_unique<gles::AssetCache>(dir.path(), renderer->device());
        DataError error;
        ComputeProgram* p = collect(cache->computeProgram("compute/echo.json"), error);
        if (!p) throw std::runtime_error(error.text());
        return *p;
    }
    // `slots` must cover everything the kernel writes: 2 header rows, 1 per sphere, 9 per box, 4
    // per capsule, 3 per effector and 1 per flake. The kernel does not check its index against the
    // buffer's length.
    std::vector<vec4> run(ComputeProgram& program, const ParticleRendererGPU& s, size_t slots) {
        GpuBuffer out(static_cast<int>(slots), 16);
        // The filler marks slots the kernel never reached, so they cannot pass for real zeros.
        std::vector<vec4> result(slots, vec4(-99.0f));
        out.upload(result);
        program.setBuffer(0, "echoBuffer", &out);
        // A kind without a buffer is left unbound, which is the very case
        // AKindWithNoBufferReadsAsNoRecords depends on.
        if (s.particleBuffer()) program.setBuffer(0, ParticleBufferName::particles, s.particleBuffer());
        if (s.sphereBuffer()) program.setBuffer(0, ParticleBufferName::spheres, s.sphereBuffer());
        if (s.boxBuffer()) program.setBuffer(0, ParticleBufferName::boxes, s.boxBuffer());
        if (s.capsuleBuffer()) program.setBuffer(0, ParticleBufferName::capsules, s.capsuleBuffer());
        if (s.effectorRecordBuffer()) program.setBuffer(0, ParticleBufferName::effectors, s.effectorRecordBuffer());
        // One group is 32 invocations, but all except global index 0 return at once, so a single
        // running index can lay the rows out in order.
        program.dispatch(0, 1, 1, 1);
        out.readBack(result);
        return result;
    }
    TempDir dir;
    std::unique_ptr<gles::AssetCache> cache;
};

TEST_F(RecordLayoutTest, CollidersAreSentAsTheirTransformsMakeThem) {
    auto& s = system();
    SceneObject& mirrored = object("Mirrored", vec3(1, 2, 3));
    // Negative on one axis only, to tell apart the two radius rules: the sphere's uses the size of
    // the scale, 0.5 * 2 = 1, while the capsule's keeps the sign, 0.25 * -2 = -0.5.
    mirrored.transform().localScale = vec3(-2.0f, 1.0f, 1.0f);
    auto& sphere = add<SphereCollider>(mirrored, "SphereCollider");
    sphere.radius = 0.5f;
    auto& capsule = add<CapsuleCollider>(mirrored, "CapsuleCollider");
    capsule.radius = 0.25f;
    capsule.height = 3.0f;
    SceneObject& plain = object("Plain");
    auto& box = add<BoxCollider>(plain, "BoxCollider");
    box.size = vec3(7.0f, 3.0f, 2.0f);  // not sent: only the transform shapes the box
    box.center = vec3(1.0f);
    // Left at its defaults, so the height of 2 expected below is the component's own default.
    auto& upright = add<CapsuleCollider>(plain, "CapsuleCollider");
    s.sphereArray = {&sphere};
    s.boxArray = {&box};
    s.capsuleArray = {&capsule, &upright};
    frame();

    ASSERT_EQ(s.sphereRecords().size(), 1u);
    EXPECT_EQ(s.sphereRecords()[0].position_rad, vec4(1, 2, 3, 1.0f)) << "radius 0.5 times |-2|";
    ASSERT_EQ(s.capsuleRecords().size(), 2u);
    EXPECT_EQ(s.capsuleRecords()[0].position_rad, vec4(1, 2, 3, -0.5f)) << "the capsule keeps the sign of its scale";
    EXPECT_EQ(s.capsuleRecords()[0].rotation_height, vec4(0, 0, 0, 3.0f));
    EXPECT_EQ(s.capsuleRecords()[1].rotation_height, vec4(0, 0, 0, 2.0f)) << "not turned: x, y, z are 0";
    ASSERT_EQ(s.boxRecords().size(), 1u);
    EXPECT_EQ(s.boxRecords()[0].position, vec4(0, 0, 0, 1));
    EXPECT_EQ(s.boxRecords()[0].worldToObject, mat4(1.0f));
    EXPECT_EQ(s.boxRecords()[0].objectToWorld, mat4(1.0f));
    // Each buffer is its kind's whole block: the room for its records, then the count.
    EXPECT_EQ(s.sphereBuffer()->byteSize(), 64u * 16u + 16u);
    // 144 bytes is one position row and two 4x4 matrices: 16 + 64 + 64.
    EXPECT_EQ(s.boxBuffer()->byteSize(), 32u * 144u + 16u);
    EXPECT_EQ(s.capsuleBuffer()->byteSize(), 32u * 32u + 16u);
    EXPECT_EQ(s.particleBuffer()->stride(), 64);
}

TEST_F(RecordLayoutTest, EffectorsSendWhatTheyLastStored) {
    auto& s = system();
    SceneObject& fresh = object("Fresh", vec3(5, 0, 0));
    auto& unset = add<ParticleEffectorGPU>(fresh, "ParticleEffectorGPU");
    SceneObject& turned = object("Turned", vec3(0, 1, 0));
    turned.transform().localRotation = glm::angleAxis(glm::radians(90.0f), vec3(0, 1, 0));
    auto& wind = add<ParticleEffectorGPU>(turned, "ParticleEffectorGPU");
    wind.radius = 4.0f;
    wind.force = 2.0f;
    wind.attraction = 0.5f;
    wind.effectorType = ParticleEffectorType::Tornado;
    s.effectorArray = {&unset, &wind};
    frame();  // the system's set-up reads both before their first update
    EXPECT_EQ(s.effectorRecords()[0].position_rad, vec4(0.0f)) << "nothing stored yet";
    EXPECT_EQ(s.effectorRecords()[0].direction_force, vec4(0.0f));
    EXPECT_EQ(s.effectorRecords()[0].effectorType, 0);
    // By now both effectors have updated once, so this frame's refresh picks up the poses and
    // settings they stored during the first.
    frame();
    const EffectorGPU& e = s.effectorRecords()[1];
    // Compared with a tolerance because the direction comes out of a rotation; the attraction
    // below is a plain copy and must match exactly.
    EXPECT_TRUE(same(e.position_rad, vec4(0, 1, 0, 4)));
    EXPECT_TRUE(same(e.direction_force, vec4(1, 0, 0, 2))) << "turned 90 degrees about y: forward is +x";
    EXPECT_EQ(e.attraction, 0.5f);
    EXPECT_EQ(e.effectorType, 2);
    EXPECT_EQ(s.effectorRecords()[0].position_rad, vec4(5, 0, 0, 0)) << "defaults: radius, force, kind all 0";
    EXPECT_EQ(s.effectorRecordBuffer()->byteSize(), 16u * 40u + 16u);
}

TEST_F(RecordLayoutTest, TheKernelReadsEveryRecordAsTheComponentWroteIt) {
    auto& s = system();
    // The smallest load, which makes 32 flakes, so that their seeds fit in the echo buffer after
    // the records.
    s.particlesLoad = 1;
    SceneObject& a = object("A", vec3(1, 2, 3));
    // An uneven, mirrored scale with a tilted rotation gives matrices without symmetry, so a
    // transposed or swapped matrix cannot match by chance.
    a.transform().localScale = vec3(-1.5f, 2.0f, 0.5f);
    a.transform().localRotation = glm::angleAxis(glm::radians(30.0f), glm::normalize(vec3(1, 2, 0.5f)));
    SceneObject& b = object("B", vec3(-4, 0.5f, 9));
    // More than half a turn: the platform's quaternion has w < 0, which the kernel cannot
    // rebuild from x, y, z unless the record carries the equal quaternion with w >= 0.
    b.transform().localRotation = quat(-0.5f, 0.5f, 0.5f, 0.5f);
    auto& s1 = add<SphereCollider>(a, "SphereCollider");
    auto& s2 = add<SphereCollider>(b, "SphereCollider");
    s2.radius = 2.0f;
    auto& box = add<BoxCollider>(a, "BoxCollider");
    auto& c1 = add<CapsuleCollider>(a, "CapsuleCollider");
    auto& c2 = add<CapsuleCollider>(b, "CapsuleCollider");
    auto& e1 = add<ParticleEffectorGPU>(a, "ParticleEffectorGPU");
    auto& e2 = add<ParticleEffectorGPU>(b, "ParticleEffectorGPU");
    e1.radius = 3;
    e1.force = -7;
    e1.attraction = 0.25f;
    e1.effectorType = ParticleEffectorType::Spherical;
    e2.effectorType = ParticleEffectorType::Tornado;
    e2.force = 11;
    s.sphereArray = {&s1, &s2};
    s.boxArray = {&box};
    s.capsuleArray = {&c1, &c2};
    s.effectorArray = {&e1, &e2};
    frame();
    frame();  // the effectors have stored their poses; the refresh has uploaded them

    // The kernel fills 59 of the 64 slots: 2 header rows, 2 for spheres, 9 for the box, 8 for
    // capsules, 6 for effectors and 32 seeds.
    std::vector<vec4> got = run(echo(), s, 64);
    // This index walks the rows in the order the echo kernel writes them, so a change to that
    // order or to the rows per record has to be made in both places.
    size_t o = 0;
    EXPECT_EQ(got[o++], vec4(2, 1, 2, 2)) << "records per kind, from the buffers' sizes";
    EXPECT_EQ(got[o++].x, 32.0f);
    for (const auto& r : s.sphereRecords()) EXPECT_EQ(got[o++], r.position_rad);
    for (const auto& r : s.boxRecords()) {
        EXPECT_EQ(got[o++], r.position);
        for (int c = 0; c < 4; ++c) EXPECT_EQ(got[o++], r.worldToObject[c]) << "world-to-object column " << c;
        for (int c = 0; c < 4; ++c) EXPECT_EQ(got[o++], r.objectToWorld[c]) << "object-to-world column " << c;
    }
    for (size_t i = 0; i < s.capsuleArray.size(); ++i) {
        const CapsuleCollider* c = s.capsuleArray[i];
        const CapsuleColliderGPU& r = s.capsuleRecords()[i];
        EXPECT_EQ(got[o++], r.position_rad);
        EXPECT_EQ(got[o++], r.rotation_height);
        const quat q = c->transform().rotation();
        // q and -q are the same turn, and the kernel can only rebuild the one with w >= 0. For B,
        // w = -0.5 and x = y = z = 0.5, so the record holds -0.5 three times and the kernel finds
        // w = sqrt(1 - 0.75) = 0.5. The looser tolerance below allows for that square root.
        const vec4 sameTurn = q.w < 0 ? vec4(-q.x, -q.y, -q.z, -q.w) : vec4(q.x, q.y, q.z, q.w);
        EXPECT_TRUE(same(got[o++], sameTurn, 1e-4f)) << "capsule " << i << ": the rebuilt rotation";
        // No sign change is needed for the axis, since both quaternions turn a vector alike; B's
        // local y ends up along world +x.
        EXPECT_TRUE(same(got[o++], vec4(q * vec3(0, 1, 0), 0.0f), 1e-4f)) << "capsule " << i << ": its axis";
    }
    for (const auto& r : s.effectorRecords()) {
        EXPECT_EQ(got[o++], r.position_rad);
        EXPECT_EQ(got[o++], r.direction_force);
        EXPECT_EQ(got[o++], vec4(r.attraction, float(r.effectorType), 0, 0));
    }
    std::vector<Particle> all = flakes(s);
    // The seeds come back by two routes, through the kernel's declaration and by a direct read of
    // the buffer. With a wrong stride the second flake would already be read from the wrong place.
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(got[o++], all[i].seed) << "flake " << i << ": 64-byte stride";
}

TEST_F(RecordLayoutTest, AKindWithNoBufferReadsAsNoRecords) {
    auto& s = system();
    s.particlesLoad = 1;
    frame();
    EXPECT_EQ(s.sphereBuffer(), nullptr);
    EXPECT_EQ(s.boxBuffer(), nullptr);
    EXPECT_EQ(s.capsuleBuffer(), nullptr);
    EXPECT_EQ(s.effectorRecordBuffer(), nullptr);
    // The flakes are still bound and echoed, so 2 header rows and 32 seeds take 34 of the 40
    // slots.
    std::vector<vec4> got = run(echo(), s, 40);
    EXPECT_EQ(got[0], vec4(0.0f)) << "nothing bound: zero spheres, boxes, capsules and effectors, and no GL error";
}
TEST(RecordDeclarations, TheKernelsDeclareEveryKindAsItsDescriptionSays) {
    const std::string glsl = gameFile("compute/include/snow_records.glsl");
    // Stops here when the file could not be read, since the search below would otherwise blame the
    // declarations.
    ASSERT_FALSE(glsl.empty());
    EXPECT_NE(glsl.find(blockDeclarations()), std::string::npos)
        << "compute/include/snow_records.glsl should hold, in one piece:\n" << blockDeclarations();
    for (const RecordKind* k : recordKinds) {
        if (k->flatRows) {
            // Flat records may straddle rows, but the whole array has to fill complete ones, or
            // the division by 16 in the declared length would drop the tail. Sixteen records of 40
            // bytes make 640, exactly 40 rows.
            EXPECT_EQ(k->limit * k->stride % 16, 0) << k->block;
        } else {
            // The matching text alone does not prove this: the field list and the C++ stride are
            // separate entries in the description, and if they disagreed, every record after the
            // first would be read from the wrong offset.
            EXPECT_EQ(std140Bytes(*k), k->stride) << k->block << ": the GLSL record is not as wide as the C++ one";
        }
    }
}

}  // namespace
}  // namespace tarla::testing
