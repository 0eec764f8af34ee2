// The image decoder, the font rasterizer and its rectangle packer built into the fuzz targets with
// their sanitizers, in place of the system library's uninstrumented copies: a read past a buffer
// in them is then a finding, not a silent wrong pixel.
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
