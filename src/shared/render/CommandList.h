#pragma once
#include <optional>
#include <string>
#include <variant>
#include <vector>
#include "shared/Math.h"
#include "shared/render/Mesh.h"
#include "shared/render/Referable.h"
#include "shared/render/Topology.h"

namespace tarla {
class ComputeProgram;
class GpuBuffer;
class Material;
class Mesh;
class RenderTexture;
class Texture;

// A recorded list of GPU commands, run every time it is executed (a camera runs the lists
// attached to it at its events). Commands hold weak references: a command whose texture,
// material, mesh or program has been destroyed since recording is skipped. Recording
// allocates; executing does not.
class CommandList {
public:
    std::string name = "command list";
    // The world box its draws can reach this frame, kept up to date by whoever recorded it;
    // unset when they may reach anywhere in the target.
    std::optional<Bounds> reach;

    void clear() { commands_.clear(); }
    int size() const { return static_cast<int>(commands_.size()); }

    // Target for the following commands; null is the screen.
    void setTarget(RenderTexture* target);
    // Back to the target that was current when Execute began (the camera's target).
    void restoreTarget();
    void clearTarget(bool clearDepth, bool clearColor, vec4 color, float depth = 1.0f);
    // Plain copy, or through a material (source bound as "_MainTex"). A null destination
    // means the target that is current when the command runs.
    void blit(const Texture& source, RenderTexture* destination);
    void blit(const Texture& source, RenderTexture* destination, const Material& material, int pass = 0);
    void drawMesh(const Mesh& mesh, const mat4& objectToWorld, const Material& material, int subMesh = 0,
                  int pass = 0);
    void drawGenerated(const mat4& objectToWorld, const Material& material, int pass, Topology topology,
                        int vertexCount, int instanceCount = 1);
    void dispatch(ComputeProgram& program, int kernel, int gx, int gy, int gz);
    // A dispatch that takes what the program and kernel do not hold from `material` (see
    // ComputeProgram::dispatchFor), and the draw of the quads such a pass wrote.
    void dispatchFor(const Material& material, ComputeProgram& program, int kernel, int gx, int gy, int gz);
    void drawGeneratedQuads(const Material& material, int pass, const GpuBuffer& corners, const GpuBuffer& drawArgs);

    // Runs the commands now, in order. Leaves the target that was current before the call.
    void run() const;

private:
    struct SetTarget {
        Ref<RenderTexture> target;
        bool toScreen = false;
        bool toStart = false;
    };
    struct ClearTarget {
        bool depth, color;
        vec4 value;
        float depthValue;
    };
    struct BlitCmd {
        Ref<Texture> source;
        Ref<RenderTexture> destination;
        bool toCurrent = false;
        Ref<Material> material;
        int pass = 0;
    };
    struct DrawMeshCmd {
        Ref<Mesh> mesh;
        mat4 matrix;
        Ref<Material> material;
        int subMesh, pass;
    };
    struct GeneratedCmd {
        mat4 matrix;
        Ref<Material> material;
        int pass;
        Topology topology;
        int vertexCount, instanceCount;
    };
    struct DispatchCmd {
        Ref<ComputeProgram> program;
        int kernel, gx, gy, gz;
        Ref<Material> valuesFrom;  // set: a dispatch for this material
    };
    struct GeneratedQuadsCmd {
        Ref<Material> material;
        int pass;
        Ref<GpuBuffer> corners, drawArgs;
    };
    using Command =
        std::variant<SetTarget, ClearTarget, BlitCmd, DrawMeshCmd, GeneratedCmd, DispatchCmd, GeneratedQuadsCmd>;
    std::vector<Command> commands_;
};
}  // namespace tarla
