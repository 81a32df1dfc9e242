/* LVGL 8 for the host, as the tests draw with it: 16-bit colour without the
 * byte swap, no OS, the C library's memory, no theme (so the screen is
 * plain) and no logging. */
#ifndef LV_CONF_H
#define LV_CONF_H

#include <stdint.h>

#define LV_COLOR_DEPTH 16
#define LV_COLOR_16_SWAP 0
#define LV_MEM_CUSTOM 1
#define LV_USE_LOG 0
#define LV_USE_THEME_DEFAULT 0
#define LV_USE_THEME_BASIC 0
#define LV_USE_THEME_MONO 0

#endif
