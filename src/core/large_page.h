#pragma once
// Memory of one large page: 2 MB, aligned as one, with the advice that the
// system back it with one. Where each first touch of a small page costs
// microseconds (virtual machines that keep page tables of their own), the
// 500 small pages of a full bank are most of what a conversion or the
// window's start-up costs; a large page is one touch. Without large pages the
// memory is served by small ones, as any other.

#include <cstddef>
#include <memory>

namespace pixmoor {

inline constexpr std::size_t Large_Page_Bytes = std::size_t{2} << 20;

struct Large_Page_Release {
    void operator()(void* memory) const;
};
using Large_Page = std::unique_ptr<void, Large_Page_Release>;

// Throws std::bad_alloc when there is no memory.
Large_Page Allocate_Large_Page();

} // namespace pixmoor
