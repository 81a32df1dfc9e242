#pragma once
// A picture whose memory is in place before it is first drawn on. On virtual
// machines that keep page tables of their own, each first touch of a small
// page costs microseconds; a canvas-sized picture touched page by page costs
// the window's start-up about a millisecond, and asking the system for all its
// pages at once about half of that.

#include <QImage>

namespace pixmoor::ui {

// A picture of width x height in the format, its pixels undefined (zero where
// the system hands out fresh memory). Where the system cannot hand out
// memory that way, an ordinary QImage. Copies share the memory as any QImage's
// do; it is returned when the last one goes.
QImage Prefaulted_Picture(int width, int height, QImage::Format format);

} // namespace pixmoor::ui
