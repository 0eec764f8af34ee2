/*
 * Gives each live Referable a slot in a shared table, against which weak references are checked.
 * Constructors take a slot, moves point it at the new address, and destruction clears it, raises
 * its generation and puts it on the free list. A Ref finds its object through resolve while slot
 * and generation both match.
 */
#include "shared/render/Referable.h"
#include <cassert>
#include <vector>

namespace tarla {
namespace {
struct Slot {
    Referable* object = nullptr;
    uint32_t generation = 1;
};
struct SlotTable {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 means "none"
    std::vector<uint32_t> free;
    int live = 0;
};
// Process-wide on purpose: GPU objects belong to the process's one GL context, not to an engine.
SlotTable& table() {
    static SlotTable t;
    return t;
}
uint32_t takeSlot(Referable* object) {
    SlotTable& t = table();
    uint32_t index;
    if (!t.free.empty()) {
        // A reused slot keeps its raised generation. If the object in slot 3, generation 1, dies,
        // the next one there has generation 2, and an old Ref (3, 1) resolves to null.
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = object;
    ++t.live;
    return index;
}
}  // namespace

Referable::Referable() : slot_(takeSlot(this)) {}
Referable::Referable(const Referable&) : slot_(takeSlot(this)) {}

Referable::Referable(Referable&& other) noexcept : slot_(other.slot_) {
    if (slot_) table().slots[slot_].object = this;
    // Slot 0 leaves the moved-from object without an identity, so its destructor releases nothing.
    other.slot_ = 0;
}

Referable& Referable::operator=(Referable&& other) noexcept {
    if (this == &other) return *this;
    // Refs to this object's old identity read null from here on; Refs to `other` follow the slot
    // taken over below.
    releaseSlot();
    slot_ = other.slot_;
    if (slot_) table().slots[slot_].object = this;
    other.slot_ = 0;
    return *this;
}

Referable::~Referable() { releaseSlot(); }

void Referable::releaseSlot() {
    if (!slot_) return;
    SlotTable& t = table();
    Slot& s = t.slots[slot_];
    assert(s.object == this);
    s.object = nullptr;
    ++s.generation;
    t.free.push_back(slot_);
    --t.live;
    slot_ = 0;
}

uint32_t Referable::refGeneration() const { return slot_ ? table().slots[slot_].generation : 0; }

int Referable::liveCount() { return table().live; }

Referable* Referable::resolve(uint32_t slot, uint32_t generation) {
    SlotTable& t = table();
    if (slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}
}  // namespace tarla
