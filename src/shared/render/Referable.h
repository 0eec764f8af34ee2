#pragma once
#include <cstdint>

namespace tarla {
// Something that materials, command lists and bindings may point at without owning it: a
// texture, a GPU buffer, a material, a mesh, a program. Each live object holds a slot in one
// process-wide table; a Ref names the slot and its generation, so a Ref to an object that has
// been destroyed reads as null instead of dangling. Moving an object moves its identity (Refs
// follow it); copying makes a new identity. Main thread only.
class Referable {
public:
    Referable();
    Referable(const Referable&);
    Referable(Referable&& other) noexcept;
    Referable& operator=(const Referable&) { return *this; }
    Referable& operator=(Referable&& other) noexcept;
    ~Referable();

    uint32_t refSlot() const { return slot_; }
    uint32_t refGeneration() const;
    // Number of live referable objects (for the dump and leak tests).
    static int liveCount();
    // The object in a slot if its generation still matches, else null.
    static Referable* resolve(uint32_t slot, uint32_t generation);

private:
    void releaseSlot();
    uint32_t slot_ = 0;
};

// A weak reference to a Referable of type T.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(const T* object) {  // NOLINT: implicit on purpose, a Ref is made where a pointer is given
        if (object) {
            const Referable& r = *object;
            slot_ = r.refSlot();
            generation_ = r.refGeneration();
        }
    }
    T* get() const { return slot_ ? static_cast<T*>(Referable::resolve(slot_, generation_)) : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    // True when the Ref was given an object (which may since have been destroyed).
    bool wasSet() const { return slot_ != 0; }
    bool operator==(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};
}  // namespace tarla
