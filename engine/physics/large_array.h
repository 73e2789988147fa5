// An allocator for the arrays trigger physics reads at random (the cell table, the bodies):
// in a world of many thousands of colliders they span thousands of 4 KB pages, more than the
// processor keeps translations for, so most reads would wait for a page walk as well as for
// the memory. Arrays of 2 MB or more are asked for in huge pages where the system has them
// (Linux); anything smaller, and every array elsewhere, is an ordinary allocation.
#pragma once
#include <cstddef>
#include <new>

namespace eng {

void* allocateLarge(std::size_t bytes, std::size_t alignment);
void freeLarge(void* memory, std::size_t bytes, std::size_t alignment);

template <class T>
struct LargeArrayAllocator {
    using value_type = T;
    LargeArrayAllocator() = default;
    template <class U>
    LargeArrayAllocator(const LargeArrayAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(allocateLarge(n * sizeof(T), alignof(T))); }
    void deallocate(T* p, std::size_t n) { freeLarge(p, n * sizeof(T), alignof(T)); }
    template <class U>
    bool operator==(const LargeArrayAllocator<U>&) const { return true; }
};

}  // namespace eng
