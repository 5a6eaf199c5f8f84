#include "dxf_merge.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "dxf_modelled.h"

namespace dxf {

namespace {

constexpr std::string_view kCommon = "AcDbEntity";

// A subclass: its marker tag (absent for groups before the first marker) and its groups.
struct Subclass {
  std::string_view marker;
  std::span<const Tag> tags;  // tags[0] is the marker tag when `marker` is not empty
  std::span<const Tag> groups() const { return marker.empty() ? tags : tags.subspan(1); }
};

std::vector<Subclass> subclasses(std::span<const Tag> tags) {
  std::vector<Subclass> out;
  size_t start = 0;
  for (size_t i = 1; i <= tags.size(); ++i) {
    if (i < tags.size() && tags[i].code != 100) continue;
    if (i > start) {
      const bool marked = tags[start].code == 100;
      out.push_back({marked ? tags[start].trimmed() : std::string_view(), tags.subspan(start, i - start)});
    }
    start = i;
  }
  return out;
}

// The groups the host models under a marker; for a marker the table does not know, those
// the host wrote there.
ModelledGroups groupsOf(std::string_view marker, const Subclass* host) {
  if (const ModelledGroups* known = modelledGroups(marker)) return *known;
  ModelledGroups written;
  if (host)
    for (const Tag& t : host->groups()) written.add(t.code);
  return written;
}

// Whether the host's value is the one read, written otherwise (1.0 against 1): the text
// as read is kept then, so that what did not change does not change in the file.
bool sameValue(const Tag& read, const Tag& host) {
  if (read.trimmed() == host.trimmed()) return true;
  switch (tagTypeOf(read.code)) {
    case TagType::Double: {
      double a = 0, b = 0;
      if (!parseDouble(read.trimmed(), a) || !parseDouble(host.trimmed(), b)) return false;
      return std::fabs(a - b) <= 1e-12 * std::max({1.0, std::fabs(a), std::fabs(b)});
    }
    case TagType::Int16:
    case TagType::Int32:
    case TagType::Int64:
    case TagType::Bool: {
      long long a = 0, b = 0;
      return parseInt(read.trimmed(), a) && parseInt(host.trimmed(), b) && a == b;
    }
    default: return false;
  }
}

std::uint64_t occurrence(int code, int n) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(code)) << 32) | static_cast<std::uint32_t>(n);
}

// One subclass: the groups as read, the n-th group of a modelled code replaced by the
// host's n-th of that code, together with the host's groups that come before it; a
// modelled group the host no longer writes (its value is the default) is dropped, and
// the host's groups that replaced none follow the last. The groups of an embedded object
// stay as read.
void mergeSubclass(std::span<const Tag> read, std::span<const Tag> host, const ModelledGroups& modelled,
                   std::vector<MergedTag>& out) {
  std::vector<const Tag*> own;
  std::unordered_map<std::uint64_t, size_t> placeOf;
  std::unordered_map<int, int> count;
  for (const Tag& t : host) {
    if (!modelled.has(t.code)) continue;  // a filler the host writes for objects it made
    placeOf.emplace(occurrence(t.code, count[t.code]++), own.size());
    own.push_back(&t);
  }
  count.clear();
  size_t next = 0;
  auto hostUpTo = [&](size_t end) {
    for (; next < end; ++next) out.push_back({own[next], false});
  };
  for (size_t i = 0; i < read.size(); ++i) {
    const Tag& t = read[i];
    if (isEmbeddedObjectMarker(t.code)) {
      hostUpTo(own.size());
      for (; i < read.size(); ++i) out.push_back({&read[i], true});
      return;
    }
    if (!modelled.has(t.code)) {
      out.push_back({&t, true});
      continue;
    }
    const auto found = placeOf.find(occurrence(t.code, count[t.code]++));
    if (found == placeOf.end() || found->second < next) continue;
    hostUpTo(found->second);
    const bool handle = tagTypeOf(t.code) == TagType::Handle;
    out.push_back(!handle && sameValue(t, *own[next]) ? MergedTag{&t, true} : MergedTag{own[next], false});
    ++next;
  }
  hostUpTo(own.size());
}

void allOf(std::span<const Tag> tags, bool asRead, std::vector<MergedTag>& out) {
  for (const Tag& t : tags) out.push_back({&t, asRead});
}

}  // namespace

std::vector<MergedTag> mergeGroups(std::span<const Tag> read, std::span<const Tag> host, bool ownAsRead) {
  std::vector<MergedTag> out;
  out.reserve(read.size() + host.size());
  const std::vector<Subclass> readSubs = subclasses(read), hostSubs = subclasses(host);
  size_t nextHost = 0;
  // A subclass the record as read lacks is the host's whole (unless only common groups
  // are merged).
  auto hostOnly = [&](size_t end) {
    for (; nextHost < end; ++nextHost)
      if (!ownAsRead || hostSubs[nextHost].marker == kCommon) allOf(hostSubs[nextHost].tags, false, out);
  };
  for (const Subclass& sub : readSubs) {
    size_t match = nextHost;
    while (match < hostSubs.size() && hostSubs[match].marker != sub.marker) ++match;
    const Subclass* host = nullptr;
    if (match < hostSubs.size()) {
      hostOnly(match);
      host = &hostSubs[nextHost++];
    }
    if (ownAsRead && sub.marker != kCommon) {
      allOf(sub.tags, true, out);
      continue;
    }
    if (!sub.marker.empty()) out.push_back({&sub.tags[0], true});
    mergeSubclass(sub.groups(), host ? host->groups() : std::span<const Tag>(), groupsOf(sub.marker, host), out);
  }
  hostOnly(hostSubs.size());
  return out;
}

Tags layOutLikeHost(std::span<const Tag> flat, std::span<const Tag> host) {
  const std::vector<Subclass> hostSubs = subclasses(host);
  if (hostSubs.empty()) return Tags(flat.begin(), flat.end());
  std::vector<ModelledGroups> modelled;
  for (const Subclass& sub : hostSubs) modelled.push_back(groupsOf(sub.marker, &sub));
  std::vector<Tags> parts(hostSubs.size());
  // The common subclass holds only what it models: anything else is the entity's own.
  const size_t firstOwn = hostSubs.size() > 1 && hostSubs[0].marker == kCommon ? 1 : 0;
  size_t last = firstOwn;
  for (const Tag& t : flat) {
    size_t to = std::max(last, firstOwn);
    for (size_t j = 0; j < modelled.size(); ++j)
      if (modelled[j].has(t.code)) {
        to = j;
        break;
      }
    parts[to].push_back(t);
    last = to;
  }
  Tags out;
  out.reserve(flat.size() + hostSubs.size());
  for (size_t j = 0; j < hostSubs.size(); ++j) {
    if (!hostSubs[j].marker.empty()) out.push_back(hostSubs[j].tags[0]);
    out.insert(out.end(), parts[j].begin(), parts[j].end());
  }
  return out;
}

}  // namespace dxf
