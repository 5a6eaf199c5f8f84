#include "commands/sort/DrawOrder.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <unordered_map>
#include <utility>

namespace {

// Counts at a number of places, summed by prefix in logarithmic time (a Fenwick tree).
class PrefixCounts {
 public:
  // Zero at each of `size` places.
  void reset(std::size_t size) { counts_.assign(size + 1, 0); }

  // One at each of `size` places, and zero at the places after them up to a power of two,
  // which leaves takeKth's descent no bound to test.
  void resetToOnes(std::size_t size) {
    const std::size_t places = std::bit_ceil(size);
    counts_.assign(places + 1, 0);
    std::fill_n(counts_.begin() + 1, size, 1);
    for (std::size_t i = 1; i <= places; ++i)
      if (const std::size_t parent = i + (i & -i); parent <= places) counts_[parent] += counts_[i];
  }

  void add(std::size_t place, std::int32_t n) {
    for (++place; place < counts_.size(); place += place & -place) counts_[place] += n;
  }

  // The sum of the counts at the places before `place`.
  std::int32_t before(std::size_t place) const {
    std::int32_t sum = 0;
    for (; place > 0; place -= place & -place) sum += counts_[place];
    return sum;
  }

  // After resetToOnes, with more than k ones left: the place of the k-th one, counted from 0,
  // which becomes zero. The sums that hold that place are the ones the descent does not step
  // past, so it lowers them on its way down. The steps are taken without branches: whether a
  // sum is stepped past is as likely as not, which a branch would mispredict half the time.
  std::size_t takeKth(std::int32_t k) {
    std::size_t place = 0;
    for (std::size_t step = counts_.size() - 1; step > 0; step /= 2) {
      std::int32_t& count = counts_[place + step];
      const std::int32_t past = count <= k ? 1 : 0;
      count -= 1 - past;
      k -= count * past;
      place += step * static_cast<std::size_t>(past);
    }
    return place;
  }

 private:
  std::vector<std::int32_t> counts_;  // counts_[i] sums the places [i - lowbit(i), i)
};

// Each priority's rank among the distinct ones, lowest first, and the number of ranks.
std::size_t rankPriorities(const std::vector<std::int32_t>& priorities,
                           std::vector<std::uint32_t>& ranks) {
  std::unordered_map<std::int32_t, std::uint32_t> seen;  // priority -> order of first sight
  std::vector<std::int32_t> distinct;
  ranks.resize(priorities.size());
  for (std::size_t i = 0; i < priorities.size(); ++i) {
    const auto [it, added] =
        seen.try_emplace(priorities[i], static_cast<std::uint32_t>(distinct.size()));
    if (added) distinct.push_back(priorities[i]);
    ranks[i] = it->second;
  }
  std::vector<std::uint32_t> bySight(distinct.size());
  std::iota(bySight.begin(), bySight.end(), 0u);
  std::sort(bySight.begin(), bySight.end(),
            [&](std::uint32_t a, std::uint32_t b) { return distinct[a] < distinct[b]; });
  std::vector<std::uint32_t> rankOfSight(distinct.size());
  for (std::uint32_t rank = 0; rank < bySight.size(); ++rank) rankOfSight[bySight[rank]] = rank;
  for (std::uint32_t& rank : ranks) rank = rankOfSight[rank];
  return distinct.size();
}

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

// Each step of the exchange sort brings the first of the lowest entries after position i to
// position i. Seen from the entries of one priority, with the higher ones left out, a step
// pulls the first lower entry to the front, and the first entry of that priority before it,
// if any, takes its place, passing the others before it; no other step moves them. So,
// walking the input in order, the entries of one priority behave as a queue that takes each
// at its back and turns by one (front to back) at each lower entry met once it holds any.
// The queue is kept as the index of its front in a list into which each entry is inserted
// just before the front; the list is rebuilt from those insertion indices afterwards, last
// inserted first, each taking the free place its index names.
std::vector<std::size_t> exchangeSortOrder(const std::vector<std::int32_t>& priorities) {
  std::vector<std::uint32_t> ranks;
  const std::size_t rankCount = rankPriorities(priorities, ranks);
  // The input positions by rank, each rank's in input order: ranks[i]'s run starts at
  // first[ranks[i]], and is where the output puts that rank.
  std::vector<std::size_t> first(rankCount + 1, 0);
  for (std::uint32_t rank : ranks) ++first[rank + 1];
  std::partial_sum(first.begin(), first.end(), first.begin());

  struct Queue {
    std::uint32_t size = 0;
    std::uint32_t front = 0;       // the front's index in the list
    std::int32_t lowerAtLast = 0;  // lower entries met before its latest entry
  };
  std::vector<Queue> queues(rankCount);
  std::vector<std::size_t> positions(priorities.size());
  std::vector<std::uint32_t> insertedAt(priorities.size());
  std::vector<std::size_t> filled(first.begin(), first.end() - 1);
  PrefixCounts seen;
  seen.reset(rankCount);
  for (std::size_t i = 0; i < ranks.size(); ++i) {
    const std::uint32_t rank = ranks[i];
    Queue& queue = queues[rank];
    const std::int32_t lower = seen.before(rank);
    if (queue.size > 0) {
      const auto turns = static_cast<std::uint32_t>(lower - queue.lowerAtLast);
      queue.front = (queue.front + turns % queue.size) % queue.size;
    }
    const std::size_t at = filled[rank]++;
    positions[at] = i;
    insertedAt[at] = queue.front;
    if (queue.size > 0) ++queue.front;
    ++queue.size;
    queue.lowerAtLast = lower;
    seen.add(rank, 1);
  }

  std::vector<std::size_t> order(priorities.size());
  std::vector<std::size_t> list;
  PrefixCounts free;
  for (std::size_t rank = 0; rank < rankCount; ++rank) {
    Queue& queue = queues[rank];
    // The lower entries after its last one (first[rank] counts every lower entry).
    const auto turns =
        static_cast<std::uint32_t>(first[rank]) - static_cast<std::uint32_t>(queue.lowerAtLast);
    queue.front = (queue.front + turns % queue.size) % queue.size;
    const std::size_t begin = first[rank];
    list.resize(queue.size);
    free.resetToOnes(queue.size);
    for (std::size_t k = queue.size; k-- > 0;) {
      list[free.takeKth(static_cast<std::int32_t>(insertedAt[begin + k]))] = positions[begin + k];
    }
    for (std::size_t k = 0; k < queue.size; ++k)
      order[begin + k] = list[(queue.front + k) % queue.size];
  }
  return order;
}
