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

// The same permutation without the exchanges, in O(n log d) for d distinct priorities (and
// O(n log m) for the longest run m of equal ones): the exchange sort leaves the priorities
// ascending, so only the order within each priority is left to find, and that follows from
// where the entries of lower priorities stand in the input (see the definition).
std::vector<std::size_t> exchangeSortOrder(const std::vector<std::int32_t>& priorities);
