#ifndef PIXMOOR_SPRITE_DEFINED
#define PIXMOOR_SPRITE_DEFINED
#define PIXMOOR_FORMAT_ARGB1555 1
#define PIXMOOR_FORMAT_RGB565 2
/* One sprite: width x height pixels, row y starting at pixels + y * stride. */
typedef struct pixmoor_sprite {
    uint16_t width;
    uint16_t height;
    uint16_t stride;
    const uint16_t* pixels;
} pixmoor_sprite;
#endif
