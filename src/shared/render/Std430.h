#pragma once
// The std430 rules that GPU buffer records follow, so a C++ record and its GLSL struct can be
// checked against each other at compile time:
//
//   struct Particle { vec4 position; vec4 speedLife; vec4 color; vec4 seed; };
//   using ParticleLayout = std430::Layout<vec4, vec4, vec4, vec4>;
//   static_assert(sizeof(Particle) == ParticleLayout::stride);
//   static_assert(offsetof(Particle, seed) == ParticleLayout::offset(3));
//
// A vec3 is 16-byte aligned in std430 but 4-byte aligned in C++: put a float after it (as in
// "vec3 position; float radius;") and the two agree. Records packed tighter than std430 allows
// (a 20-byte vec3 + vec2 vertex, a 40-byte record whose struct would round to 48) are declared
// in GLSL as a flat `float data[]` and read at index * (stride / 4).
#include <array>
#include <cstddef>
#include <cstdint>
#include "shared/Math.h"

namespace tarla::std430 {
template <class T> struct Type;
template <> struct Type<float> { static constexpr size_t size = 4, align = 4; };
template <> struct Type<int32_t> { static constexpr size_t size = 4, align = 4; };
template <> struct Type<uint32_t> { static constexpr size_t size = 4, align = 4; };
template <> struct Type<vec2> { static constexpr size_t size = 8, align = 8; };
template <> struct Type<glm::ivec2> { static constexpr size_t size = 8, align = 8; };
template <> struct Type<glm::uvec2> { static constexpr size_t size = 8, align = 8; };
template <> struct Type<vec3> { static constexpr size_t size = 12, align = 16; };
template <> struct Type<glm::ivec3> { static constexpr size_t size = 12, align = 16; };
template <> struct Type<glm::uvec3> { static constexpr size_t size = 12, align = 16; };
template <> struct Type<vec4> { static constexpr size_t size = 16, align = 16; };
template <> struct Type<glm::ivec4> { static constexpr size_t size = 16, align = 16; };
template <> struct Type<glm::uvec4> { static constexpr size_t size = 16, align = 16; };
template <> struct Type<mat4> { static constexpr size_t size = 64, align = 16; };
// A fixed array member: each element is rounded up to its alignment (std430 does not round
// scalar arrays to 16 as std140 does).
template <class T, size_t N> struct Type<std::array<T, N>> {
    static constexpr size_t align = Type<T>::align;
    static constexpr size_t size = N * ((Type<T>::size + align - 1) / align * align);
};

constexpr size_t roundUp(size_t v, size_t a) { return (v + a - 1) / a * a; }

// Offsets, size and array stride of a struct with members of these types, in this order.
template <class... Members> struct Layout {
    static constexpr size_t count = sizeof...(Members);
    static constexpr std::array<size_t, count> offsets = [] {
        std::array<size_t, count> out{};
        constexpr size_t sizes[] = {Type<Members>::size...};
        constexpr size_t aligns[] = {Type<Members>::align...};
        size_t at = 0;
        for (size_t i = 0; i < count; ++i) {
            at = roundUp(at, aligns[i]);
            out[i] = at;
            at += sizes[i];
        }
        return out;
    }();
    static constexpr size_t align = [] {
        size_t a = 1;
        for (size_t x : {Type<Members>::align...}) a = x > a ? x : a;
        return a;
    }();
    static constexpr size_t size = [] {
        constexpr size_t sizes[] = {Type<Members>::size...};
        return offsets[count - 1] + sizes[count - 1];
    }();
    // The distance between records in a `Record records[]` array.
    static constexpr size_t stride = roundUp(size, align);
    static constexpr size_t offset(size_t i) { return offsets[i]; }
};
}  // namespace tarla::std430
