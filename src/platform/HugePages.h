#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

namespace ordavin {

// Asks the kernel to back a block with huge pages; only advice.
void adviseHugePages(void* block, std::size_t bytes);

// An allocator for the few buffers of tens of megabytes that are filled at once (the grid's
// cells and text): a large block is aligned to 2 MB and asks the kernel for huge pages, so
// filling it costs a few page faults instead of thousands. Small blocks are ordinary.
template <class T>
class HugePageAllocator {
  public:
    using value_type = T;
    static constexpr std::size_t HugePage = std::size_t{2} << 20;

    HugePageAllocator() = default;
    template <class U>
    HugePageAllocator(const HugePageAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        const std::size_t bytes = n * sizeof(T);
        if (bytes < HugePage) return std::allocator<T>().allocate(n);
        const std::size_t rounded = (bytes + HugePage - 1) & ~(HugePage - 1);
        void* block = std::aligned_alloc(HugePage, rounded);
        if (!block) throw std::bad_alloc();
        adviseHugePages(block, rounded);
        return static_cast<T*>(block);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n * sizeof(T) < HugePage)
            std::allocator<T>().deallocate(p, n);
        else
            std::free(p);
    }

    template <class U>
    bool operator==(const HugePageAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace ordavin
