#include "commands/sort/DrawOrder.h"

#include <limits>
#include <numeric>
#include <utility>

namespace {

// Minima over a power-of-two number of leaves; unused leaves hold the largest priority,
// which no search for a smaller one can find.
class MinimumTree {
 public:
  explicit MinimumTree(const std::vector<std::int32_t>& values) {
    while (leaves_ < values.size()) leaves_ *= 2;
    nodes_.assign(2 * leaves_, std::numeric_limits<std::int32_t>::max());
    for (std::size_t i = 0; i < values.size(); ++i) nodes_[leaves_ + i] = values[i];
    for (std::size_t n = leaves_ - 1; n >= 1; --n)
      nodes_[n] = std::min(nodes_[2 * n], nodes_[2 * n + 1]);
  }

  void set(std::size_t position, std::int32_t value) {
    std::size_t n = leaves_ + position;
    nodes_[n] = value;
    for (n /= 2; n >= 1; n /= 2) nodes_[n] = std::min(nodes_[2 * n], nodes_[2 * n + 1]);
  }

  // The first position at or after `from` whose value is less than the bound; npos when none.
  std::size_t firstLess(std::size_t from, std::int32_t bound) const {
    return firstLess(1, 0, leaves_, from, bound);
  }

  static constexpr std::size_t npos = std::numeric_limits<std::size_t>::max();

 private:
  std::size_t firstLess(std::size_t node, std::size_t begin, std::size_t end, std::size_t from,
                        std::int32_t bound) const {
    if (end <= from || nodes_[node] >= bound) return npos;
    if (end - begin == 1) return begin;
    const std::size_t middle = begin + (end - begin) / 2;
    const std::size_t left = firstLess(2 * node, begin, middle, from, bound);
    if (left != npos) return left;
    return firstLess(2 * node + 1, middle, end, from, bound);
  }

  std::size_t leaves_ = 1;
  std::vector<std::int32_t> nodes_;
};

}  // namespace

std::vector<std::size_t> exchangeSortOrderByPasses(const std::vector<std::int32_t>& priorities) {
  std::vector<std::int32_t> p = priorities;
  std::vector<std::size_t> order(p.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  bool exchanged = true;
  while (exchanged) {
    exchanged = false;
    for (std::size_t i = 0; i < p.size(); ++i)
      for (std::size_t j = i + 1; j < p.size(); ++j)
        if (p[i] > p[j]) {
          std::swap(p[i], p[j]);
          std::swap(order[i], order[j]);
          exchanged = true;
        }
  }
  return order;
}

std::vector<std::size_t> exchangeSortOrder(const std::vector<std::int32_t>& priorities) {
  std::vector<std::int32_t> p = priorities;
  std::vector<std::size_t> order(p.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  MinimumTree tree(p);
  for (std::size_t i = 0; i < p.size(); ++i) {
    // Position i's entry is compared with each later one in turn and exchanged with every
    // one that is smaller than what position i holds by then.
    for (std::size_t j = tree.firstLess(i + 1, p[i]); j != MinimumTree::npos;
         j = tree.firstLess(j + 1, p[i])) {
      std::swap(p[i], p[j]);
      std::swap(order[i], order[j]);
      tree.set(j, p[j]);
    }
    tree.set(i, p[i]);
  }
  return order;
}
