/*
 * Allocates and frees 2 MB blocks aligned to their own size; the release must use the same aligned
 * delete form as the allocation.
 */
#include "core/large_page.h"

#include <sys/mman.h>

#include <new>

namespace pixmoor {

void Large_Page_Release::operator()(void* memory) const {
    ::operator delete(memory, std::align_val_t{Large_Page_Bytes});
}

Large_Page Allocate_Large_Page() {
    Large_Page page(::operator new(Large_Page_Bytes, std::align_val_t{Large_Page_Bytes}));
#ifdef MADV_HUGEPAGE
    ::madvise(page.get(), Large_Page_Bytes, MADV_HUGEPAGE); // only advice
#endif
    return page;
}

} // namespace pixmoor
