// An allocator for the large arrays physics reads at random (its bodies and the grid's cells).
// With tens of thousands of colliders those arrays span thousands of ordinary 4 KB pages, and
// every look-up then waits on a page-table walk as well as on memory. Where the system offers
// them, arrays of 2 MB and more ask for huge pages instead; elsewhere, and for small arrays, it
// is plain new and delete (at the type's alignment, so that a cache-line-sized element sits in
// one line).
#pragma once
#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace eng {

template <class T>
struct HugePageAllocator {
    using value_type = T;
    static constexpr std::size_t kHugePage = std::size_t{2} << 20;

    HugePageAllocator() = default;
    template <class U>
    HugePageAllocator(const HugePageAllocator<U>&) {}

    T* allocate(std::size_t n) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        if (n * sizeof(T) >= kHugePage) {
            std::size_t bytes = roundedUp(n);
            void* memory = std::aligned_alloc(kHugePage, bytes);
            if (!memory) throw std::bad_alloc();
            madvise(memory, bytes, MADV_HUGEPAGE);  // a hint: ordinary pages if refused
            return static_cast<T*>(memory);
        }
#endif
        return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t{alignof(T)}));
    }

    void deallocate(T* p, [[maybe_unused]] std::size_t n) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        if (n * sizeof(T) >= kHugePage) {
            std::free(p);
            return;
        }
#endif
        ::operator delete(p, std::align_val_t{alignof(T)});
    }

    template <class U>
    bool operator==(const HugePageAllocator<U>&) const {
        return true;
    }

private:
    static std::size_t roundedUp(std::size_t n) { return (n * sizeof(T) + kHugePage - 1) / kHugePage * kHugePage; }
};

template <class T>
using HugePageVector = std::vector<T, HugePageAllocator<T>>;

}  // namespace eng
