#pragma once
#include <vector>
#include "shared/Math.h"

class btCollisionShape;

namespace tarla {
// A body's inertia from its colliders: the mass shared by volume, each part's own inertia
// turned into the body frame and moved to the centre of mass (parallel axes). Bullet takes a
// diagonal tensor in the body frame, so the products of inertia are dropped: right for the
// symmetric shapes vehicles and props are made of.
class BodyInertia {
public:
    void clear() { pieces_.clear(); }
    void add(const btCollisionShape& shape, float volume, quat rotation, vec3 offsetFromCenterOfMass);
    vec3 diagonal(float mass) const;

private:
    struct Piece {
        const btCollisionShape* shape;
        float volume;
        quat rotation;
        vec3 offset;
    };
    std::vector<Piece> pieces_;
};
}  // namespace tarla
