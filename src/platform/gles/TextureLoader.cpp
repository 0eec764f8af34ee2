/*
 * Turns an asset path into a texture or a texture region. A path ending in .json is read as a
 * description, either of a render texture or of a pattern computed here; other paths must hold PNG
 * or JPEG bytes, which are checked, decoded to RGBA8 and stored bottom row first. Checks that are
 * cheap come before the allocations they guard, and a failure comes back as an error naming the
 * file instead of a half-made object. Regions decode nothing themselves: they ask the asset cache
 * for the texture and put a rectangle on it.
 */
#include "platform/gles/TextureLoader.h"
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stb_image.h>
#include "platform/gles/AssetCache.h"
#include "platform/gles/JpegTables.h"
#include "platform/gles/JsonAsset.h"
#include "platform/gles/PngChunks.h"
#include "platform/json/JsonNumbers.h"
#include "shared/render/RenderTexture.h"
#include "shared/render/Texture2D.h"

namespace tarla::gles {
namespace {
// 256 * 2^20 bytes, held in 64 bits because the sizes compared with it can pass 32 bits.
constexpr std::uint64_t maxRenderTextureBytes = std::uint64_t(256) << 20;

// The length test comes first: without it the subtraction would wrap for a string shorter than the
// suffix. The comparison is case-sensitive.
bool endsWith(const std::string& s, const char* suffix) {
    size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Compares with the names textureFormatName gives, so the JSON spelling follows that function. On
// no match `out` keeps its value. A new format has to be added to this list before descriptions
// can use it.
bool formatByName(const std::string& name, TextureFormat& out) {
    for (TextureFormat f : {TextureFormat::RGBA8, TextureFormat::RGBA16F, TextureFormat::RGBA32F, TextureFormat::R32F,
                            TextureFormat::RG32F}) {
        if (name == textureFormatName(f)) {
            out = f;
            return true;
        }
    }
    return false;
}

// Takes three or four numbers; with three, alpha stays at the 1 set beforehand. On failure `out`
// may be partly written, so callers must drop it.
bool colourOf(const Json& j, vec4& out) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
    out = vec4(1.0f);
    for (size_t i = 0; i < j.size(); ++i) {
        if (!jsonFloat(j[i], out[static_cast<int>(i)])) return false;
    }
    return true;
}

// Clamping keeps the cast in range, and adding 0.5 rounds to the nearest step: 0.5 gives 127.5 +
// 0.5 = 128.
uint8_t byteOf(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Textures made by code from a few numbers: { "generate": "checker", "size": 64, "cells": 8,
// "colors": [[r, g, b, a], [r, g, b, a]] } or { "generate": "noise", "size": 128, "seed": 7 }
// (independent uniform values in every channel of every texel, for shaders that want randomness).
DataResult<std::unique_ptr<Texture>> generateTexture(const Json& j, const std::string& path) {
    // Keys outside this list are refused, so a misspelt one is reported instead of quietly falling
    // back to a default.
    if (Checked keys = checkKeys(j, {"generate", "size", "cells", "colors", "seed"}, path, ""); !keys) return keys;
    std::string kind = j["generate"].is_string() ? j["generate"].get<std::string>() : "";
    // A missing key succeeds with the fallback; a key that is present must be an integer within lo
    // to hi, or the result is false and the caller reports it.
    auto whole = [&](const char* key, long long fallback, long long lo, long long hi, long long& out) {
        out = fallback;
        return !j.contains(key) || jsonInt64(j[key], lo, hi, out);
    };
    long long size = 64, cells = 8, seed = 1;
    // The limit also bounds the allocation below: 4096 * 4096 texels of 4 bytes are 64 MB.
    if (!whole("size", 64, 1, 4096, size)) return jsonError(path, "/size", "expected 1 to 4096");
    std::vector<uint8_t> px(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    if (kind == "checker") {
        // There can be no more cells than texels along a side, so each cell is at least one texel
        // wide. This check needs `size` to be read already.
        if (!whole("cells", 8, 1, size, cells)) return jsonError(path, "/cells", "expected 1 to size");
        vec4 colours[2] = {vec4(1.0f), vec4(0, 0, 0, 1)};
        if (j.contains("colors")) {
            const Json& c = j["colors"];
            if (!c.is_array() || c.size() != 2 || !colourOf(c[0], colours[0]) || !colourOf(c[1], colours[1]))
                return jsonError(path, "/colors", "expected two colours [r, g, b, a]");
        }
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Multiplying before dividing spreads the remainder when cells do not divide the
                // size: size 10 with 3 cells gives columns 4, 3 and 3 texels wide. The parity of
                // column plus row picks the colour, so neighbouring cells differ.
                const vec4& c = colours[((x * cells / size) + (y * cells / size)) % 2];
                size_t at = (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
                for (int k = 0; k < 4; ++k) px[at + static_cast<size_t>(k)] = byteOf(c[k]);
            }
    } else if (kind == "noise") {
        if (!whole("seed", 1, 0, UINT32_MAX, seed)) return jsonError(path, "/seed", "expected 0 to 4294967295");
        // The seed is scrambled first so that small neighbouring seeds do not start from
        // neighbouring states. Unsigned arithmetic wraps at 2^32, which the generator relies on.
        uint32_t state = static_cast<uint32_t>(seed) * 747796405u + 2891336453u;
        for (uint8_t& b : px) {
            state = state * 1664525u + 1013904223u;  // fixed generator: the same seed gives the same texture
            // The top byte is taken because the low bits of a generator with a power-of-two
            // modulus repeat after short periods.
            b = static_cast<uint8_t>(state >> 24);
        }
    } else {
        return jsonError(path, "/generate", "expected checker or noise");
    }
    // Only the checker gets mipmaps. Averaging noise texels, in mipmaps or by linear filtering,
    // would pull the values towards the middle and lose their uniform spread, so noise is also
    // sampled with Nearest.
    auto t = std::make_unique<Texture2D>(int(size), int(size), TextureFormat::RGBA8, kind == "checker");
    t->setPixels(px);
    t->filtering = kind == "checker" ? Filtering::LinearMips : Filtering::Nearest;
    t->path = path;
    return std::unique_ptr<Texture>(std::move(t));
}

// A description with a "generate" key goes to generateTexture; otherwise the fields fill a
// RenderTextureDesc, and keys left out keep the descriptor's own defaults.
DataResult<std::unique_ptr<Texture>> loadRenderTexture(AssetCache& assets, const std::string& path) {
    auto parsed = loadJsonAsset(assets, path);
    if (!parsed) return parsed;
    const Json& j = *parsed;
    if (j.is_object() && j.contains("generate")) return generateTexture(j, path);
    if (Checked keys = checkKeys(j, {"width", "height", "depth", "format", "samples", "mipmaps"}, path, ""); !keys) return keys;
    RenderTextureDesc d;
    // Writes `out` only when the key is present and in range; an absent key counts as success.
    auto positive = [&](const char* key, int& out, int lo, int hi) -> Checked {
        if (!j.contains(key)) return {};
        long long n = 0;
        if (!jsonInt64(j[key], lo, hi, n))
            return jsonError(path, std::string("/") + key,
                             "expected an integer from " + std::to_string(lo) + " to " + std::to_string(hi));
        out = int(n);
        return {};
    };
    // All four fields are read before the loop starts; the first failure in this order is the one
    // reported.
    for (Checked c : {positive("width", d.width, 1, 8192), positive("height", d.height, 1, 8192),
                      positive("depth", d.depthBits, 0, 24), positive("samples", d.samples, 1, 16)})
        if (!c) return c;
    // The range check above lets through numbers such as 8, so the depths allowed are tested one
    // by one here.
    if (d.depthBits != 0 && d.depthBits != 16 && d.depthBits != 24)
        return jsonError(path, "/depth", "depth is 0, 16 or 24 bits");
    if (j.contains("format") && (!j["format"].is_string() || !formatByName(j["format"], d.format)))
        return jsonError(path, "/format", "expected RGBA8, RGBA16F, RGBA32F, R32F or RG32F");
    d.mipmaps = j.value("mipmaps", false);
    // What the GPU keeps for it (the samples, the resolved copy, the depth): a few bytes of JSON
    // must not ask a phone for gigabytes.
    const std::uint64_t texels = std::uint64_t(d.width) * std::uint64_t(d.height);
    // Colour is counted once per sample plus once for the resolved copy when multisampled, depth
    // once per sample. RGBA8 with 4 samples and 24-bit depth takes 4 * 5 + 3 * 4 = 32 bytes a
    // texel, so 1024 x 1024 comes to 32 MB.
    const std::uint64_t perTexel = std::uint64_t(bytesPerPixel(d.format)) * std::uint64_t(d.samples > 1 ? d.samples + 1 : 1) +
                                   std::uint64_t(d.depthBits / 8) * std::uint64_t(d.samples);
    // Exactly the limit still passes: 8192 x 8192 RGBA8 with one sample and no depth is 256 MB.
    if (texels * perTexel > maxRenderTextureBytes)
        return jsonError(path, "/", std::to_string(d.width) + " x " + std::to_string(d.height) + " " +
                                       textureFormatName(d.format) + " with " + std::to_string(d.samples) +
                                       " sample(s) takes " + std::to_string(texels * perTexel >> 20) +
                                       " MB of GPU memory; a render texture takes at most " +
                                       std::to_string(maxRenderTextureBytes >> 20) + " MB");
    auto rt = std::make_unique<RenderTexture>(d);
    rt->path = path;
    return std::unique_ptr<Texture>(std::move(rt));
}

// These defaults apply when an image has no settings file; they match the fallbacks
// readImageSettings uses for keys left out of one, and the two must stay in step.
struct ImageSettings {
    Filtering filter = Filtering::LinearMips;
    Wrapping wrap = Wrapping::Repeat;
    bool mipmaps = true;
};

// The settings file is the image's full name plus ".json", as in "a.png.json". Its absence is not
// an error and leaves `s` untouched. Errors name the settings file, not the image.
Checked readImageSettings(AssetCache& assets, const std::string& imagePath, ImageSettings& s) {
    std::string side = imagePath + ".json";
    if (!assets.exists(side)) return {};
    auto parsed = loadJsonAsset(assets, side);
    if (!parsed) return parsed;
    const Json& j = *parsed;
    if (Checked keys = checkKeys(j, {"filter", "wrap", "mipmaps"}, side, ""); !keys) return keys;
    std::string filter = j.value("filter", "trilinear"), wrap = j.value("wrap", "repeat");
    if (filter == "point") s.filter = Filtering::Nearest;
    else if (filter == "bilinear") s.filter = Filtering::Linear;
    else if (filter == "trilinear") s.filter = Filtering::LinearMips;
    else return jsonError(side, "/filter", "expected point, bilinear or trilinear");
    if (wrap == "repeat") s.wrap = Wrapping::Repeat;
    else if (wrap == "clamp") s.wrap = Wrapping::Clamp;
    else if (wrap == "mirror") s.wrap = Wrapping::Mirror;
    else return jsonError(side, "/wrap", "expected repeat, clamp or mirror");
    s.mipmaps = j.value("mipmaps", true);
    return {};
}
}  // namespace

DataResult<std::unique_ptr<Texture>> loadTexture(AssetCache& assets, const std::string& path) {
    if (endsWith(path, ".json")) return loadRenderTexture(assets, path);
    DataResult<std::vector<uint8_t>> read = assets.readBytes(path);
    if (!read) return DataError{path, "", 0, read.error().text()};
    // The game's images are PNG or JPEG files. The decoder would also try its other formats on
    // anything else (and its PNM header reader overflows on long numbers): they are refused first.
    const std::vector<uint8_t>& raw = *read;
    // The size test comes first so the signature bytes can be read from a short or empty file.
    const bool png = raw.size() >= 8 && raw[0] == 0x89 && raw[1] == 'P' && raw[2] == 'N' && raw[3] == 'G';
    // A JPEG starts with its start marker, which fill bytes (0xFF) may come before.
    size_t fill = 0;
    while (fill < raw.size() && raw[fill] == 0xFF) ++fill;
    // At least one 0xFF must come before 0xD8, and the index is tested before the read: FF FF D8
    // passes with fill = 2, while a file of nothing but 0xFF is refused.
    const bool jpeg = fill >= 1 && fill < raw.size() && raw[fill] == 0xD8;
    if (!png && !jpeg) return DataError{path, "", 0, "cannot decode image: not a PNG or JPEG file"};
    const std::vector<uint8_t> cleaned = pngWithoutEmptyDataChunks(*read);
    // An empty result stands for using the bytes as read. `bytes` refers to one of the two
    // vectors, so both must live until decoding is done.
    const std::vector<uint8_t>& bytes = cleaned.empty() ? *read : cleaned;
    if (std::string why = checkJpegHuffmanTables(bytes); !why.empty())
        return DataError{path, "", 0, "cannot decode image: " + why};
    // Settings are read before decoding, so a bad settings file fails without the cost of
    // unpacking the picture.
    ImageSettings settings;
    if (Checked side = readImageSettings(assets, path, settings); !side) return side;
    int w = 0, h = 0, channels = 0;
    // The header's size first: a small file may claim a picture of gigabytes.
    constexpr int maxSide = 8192;
    // When the header cannot be read this test is skipped, and the decoder below reports the
    // failure.
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels) &&
        (w > maxSide || h > maxSide)) {
        return DataError{path, "", 0, "image of " + std::to_string(w) + " x " + std::to_string(h) + " pixels; at most " +
                                          std::to_string(maxSide) + " a side"};
    }
    // The 4 asks for RGBA whatever the file holds; `channels` receives the file's own count and is
    // not used afterwards.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) return DataError{path, "", 0, std::string("cannot decode image: ") + stbi_failure_reason()};
    // Image files list the top row first; textures keep the bottom row first.
    std::vector<uint8_t> flipped(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // Bytes in a row. Row y lands in row h - 1 - y, so with h = 3 the top row 0 becomes row 2.
    size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(&flipped[static_cast<size_t>(h - 1 - y) * row], pixels + static_cast<size_t>(y) * row, row);
    // The decoder's buffer is released by hand, so a return added between the decoding and this
    // line has to free it too.
    stbi_image_free(pixels);
    auto t = std::make_unique<Texture2D>(w, h, TextureFormat::RGBA8, settings.mipmaps);
    t->setPixels(flipped);
    // Trilinear filtering needs mipmaps; without them it drops to Linear, while point and bilinear
    // are kept as asked.
    t->filtering = settings.mipmaps || settings.filter != Filtering::LinearMips ? settings.filter : Filtering::Linear;
    t->wrapping = settings.wrap;
    t->path = path;
    return std::unique_ptr<Texture>(std::move(t));
}

// An image path gives a region over the whole texture, and a .json path one with an optional
// rectangle. Both get the texture from the cache as a plain pointer, so nothing here owns or frees
// it.
DataResult<std::unique_ptr<TextureRegion>> loadTextureRegion(AssetCache& assets, const std::string& path) {
    if (!endsWith(path, ".json")) {
        DataResult<Texture*> t = assets.texture(path);
        if (!t) return t;
        auto s = std::make_unique<TextureRegion>(**t);
        s->path = path;
        return s;
    }
    auto parsed = loadJsonAsset(assets, path);
    if (!parsed) return parsed;
    const Json& j = *parsed;
    if (Checked keys = checkKeys(j, {"texture", "rect"}, path, ""); !keys) return keys;
    if (!j.contains("texture") || !j["texture"].is_string())
        return jsonError(path, "/texture", "a region names its texture");
    DataResult<Texture*> found = assets.texture(j["texture"].get<std::string>());
    // The error is rebuilt to point at the region's "texture" key, keeping the text of what went
    // wrong with the texture itself.
    if (!found) return DataError{path, "/texture", 0, found.error().text()};
    Texture* t = *found;
    // Without a "rect" the region covers the full texture.
    vec4 r(0, 0, static_cast<float>(t->width()), static_cast<float>(t->height()));
    if (j.contains("rect")) {
        const Json& a = j["rect"];
        if (!a.is_array() || a.size() != 4 || !jsonFloat(a[0], r.x) || !jsonFloat(a[1], r.y) || !jsonFloat(a[2], r.z) ||
            !jsonFloat(a[3], r.w)) {
            return jsonError(path, "/rect", "expected [x, y, width, height] in pixels");
        }
        // Touching the far edge is allowed: in a texture 128 wide, x = 64 with width 64 fits and x
        // = 65 does not. Empty rectangles are refused.
        if (r.x < 0 || r.y < 0 || r.z <= 0 || r.w <= 0 || r.x + r.z > static_cast<float>(t->width()) ||
            r.y + r.w > static_cast<float>(t->height())) {
            return jsonError(path, "/rect", "the region lies outside the texture");
        }
    }
    auto s = std::make_unique<TextureRegion>(*t, r);
    s->path = path;
    return s;
}
}  // namespace tarla::gles
