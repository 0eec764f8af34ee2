#pragma once
#include <cassert>
#include <vector>
#include "shared/physics/PhysicsHandle.h"

namespace tarla {
// The world's records by the handles their components keep. A handle is a slot number plus
// one; freed slots are reused, and a component forgets its handle when its record goes.
template <class T> class HandleTable {
public:
    PhysicsHandle add(T* record) {
        assert(record);
        if (!free_.empty()) {
            const PhysicsHandle h = free_.back();
            free_.pop_back();
            slots_[h - 1] = record;
            return h;
        }
        slots_.push_back(record);
        return PhysicsHandle(slots_.size());
    }
    // Null for no handle, and for one this table never handed out.
    T* find(PhysicsHandle h) const { return h == noPhysicsHandle || h > slots_.size() ? nullptr : slots_[h - 1]; }
    void remove(PhysicsHandle h) {
        if (h == noPhysicsHandle) return;
        assert(h <= slots_.size() && slots_[h - 1]);
        slots_[h - 1] = nullptr;
        free_.push_back(h);
    }
    void clear() {
        slots_.clear();
        free_.clear();
    }

private:
    std::vector<T*> slots_;
    std::vector<PhysicsHandle> free_;
};
}  // namespace tarla
