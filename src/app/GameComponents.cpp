#include "app/GameComponents.h"
#include "platform/files/DataFile.h"
#include <filesystem>
#include "flow/FlowComponents.h"
#include "particles/ParticleComponents.h"
#include "platform/audio/AudioClipLoader.h"
#include "platform/gles/RenderAssetLoaders.h"
#include "platform/physics/PhysicsSettingsFile.h"
#include "platform/runtime/Engine.h"
#include "shared/Log.h"
#include "shared/audio/AudioComponents.h"
#include "shared/physics/Physics.h"
#include "shared/physics/PhysicsComponents.h"
#include "shared/render/RenderComponents.h"
#include "snow/SnowComponents.h"
#include "vehicle/VehicleComponents.h"

namespace tarla {
bool registerGameComponents(Engine& engine) {
    // The layer names are part of the collider types' descriptions: settings first.
    // An assets folder without the file (a test's small tree) gets the default layers.
    const bool hasFile = isAssetFile(engine.config().assetsRoot, "settings/physics.json");
    DataResult<PhysicsSettings> physics = hasFile ? loadPhysicsSettings(engine.config().assetsRoot) : PhysicsSettings{};
    for (const DataError& e : physics.errors()) Log::error(e.text());
    const bool settingsRead = physics.ok();
    Physics::setSettings(std::move(physics).valueOr(PhysicsSettings{}));
    registerPhysicsComponents(engine.registry());
    registerRenderComponents(engine.registry());
    registerAudioComponents(engine.registry());
    installAudioClipLoader(engine.assets());
    registerFlowComponents(engine.registry());
    registerVehicleComponents(engine.registry());
    registerSnowComponents(engine.registry());
    registerParticleComponents(engine.registry());
    // Render assets as data; a run that renders puts the renderer's loaders in their place.
    gles::installDataAssetLoaders(engine.assets());
    return settingsRead;
}
}  // namespace tarla
