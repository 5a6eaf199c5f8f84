#pragma once
// The draw order of prioritised entities: ascending priority, so that higher priorities are
// drawn last (on top). Equal priorities end in the order of the exchange sort below, which
// stored drawings and users rely on; it is not the order of a stable sort.
#include <cstddef>
#include <cstdint>
#include <vector>

// The exchange sort as written: for each position i, compare it with every later position
// j and exchange the two whenever the priority at i is greater than the one at j; repeat
// whole passes until one exchanges nothing. Returns the input positions in their final
// order. Quadratic: the reference for exchangeSortOrder.
std::vector<std::size_t> exchangeSortOrderByPasses(const std::vector<std::int32_t>& priorities);

// The same permutation in O((n + e) log n) for e exchanges, at most n times the number of
// distinct priorities: each comparison that cannot exchange is skipped by looking up the
// next smaller priority in a tree of minima, and the repeated pass is left out because the
// first pass already leaves the priorities ascending (after step i, position i holds the
// minimum of positions i onwards), so a second pass never exchanges.
std::vector<std::size_t> exchangeSortOrder(const std::vector<std::int32_t>& priorities);
