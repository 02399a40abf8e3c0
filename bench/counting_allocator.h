// A count of the heap allocations made by the benchmark binary, which
// replaces the global operator new and delete to keep it.

#ifndef VARNHOLD_BENCH_COUNTING_ALLOCATOR_H_
#define VARNHOLD_BENCH_COUNTING_ALLOCATOR_H_

#include <cstdint>

namespace varnhold::bench {

// Calls of any form of operator new since the program started.
std::uint64_t HeapAllocationCount();

}  // namespace varnhold::bench

#endif  // VARNHOLD_BENCH_COUNTING_ALLOCATOR_H_
