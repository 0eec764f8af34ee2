/*
 * Reaches the transform, the hierarchy state and the scene's routines through the owning object,
 * so attach() must come first.
 */
#include "shared/Component.h"
#include "shared/Scene.h"
#include "shared/SceneObject.h"

namespace tarla {
Transform& Component::transform() const { return owner_->transform(); }

bool Component::isLive() const { return enabled && owner_->activeWithParents(); }

void Component::startRoutine(Routine routine) { owner_->scene().startRoutine(*this, std::move(routine)); }
}  // namespace tarla
