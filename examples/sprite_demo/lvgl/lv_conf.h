/* The few settings the demo's LVGL images need: 16-bit colour, no OS. The
 * demo has no C library, so the fixed-width integers come from the
 * compiler's own <stdint.h>. */
#ifndef LV_CONF_H
#define LV_CONF_H

#define LV_COLOR_DEPTH 16
#define LV_USE_OS LV_OS_NONE
#define LV_INTTYPES_INCLUDE <stdint.h>

#endif
