/*
 * Allocates and frees raw memory for LargeArrayAllocator, choosing the source by byte count alone,
 * so freeLarge must get the same size and alignment as allocateLarge did.
 */
#include "engine/physics/large_array.h"

#include <cstdlib>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#define TH_HUGE_PAGES 1
#endif

namespace eng {

#ifdef TH_HUGE_PAGES
namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Rounds up to whole huge pages, as aligned_alloc wants a multiple of its alignment: 3 MB becomes
// 4 MB, 2 MB stays.
std::size_t inHugePages(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }
}  // namespace

void* allocateLarge(std::size_t bytes, std::size_t alignment) {
    if (bytes < kHugePage) return ::operator new(bytes, std::align_val_t{alignment});
    void* memory = std::aligned_alloc(kHugePage, inHugePages(bytes));
    if (!memory) throw std::bad_alloc();
    madvise(memory, inHugePages(bytes), MADV_HUGEPAGE);  // a hint: ordinary pages when refused
    return memory;
}

void freeLarge(void* memory, std::size_t bytes, std::size_t alignment) {
    // Mirrors the test in allocateLarge, since aligned_alloc memory must go to free and operator
    // new memory to the matching delete.
    if (bytes < kHugePage) return ::operator delete(memory, std::align_val_t{alignment});
    std::free(memory);
}
#else
void* allocateLarge(std::size_t bytes, std::size_t alignment) { return ::operator new(bytes, std::align_val_t{alignment}); }
void freeLarge(void* memory, std::size_t, std::size_t alignment) { ::operator delete(memory, std::align_val_t{alignment}); }
#endif

}  // namespace eng
