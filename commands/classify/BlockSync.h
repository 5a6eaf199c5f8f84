#pragma once
// Bringing block references in line with their blocks' attribute definitions after
// classification changed which block they show.
#include <set>
#include <string>

// Lower-cased block names, kept sorted and without duplicates.
using BlockNameSet = std::set<std::wstring>;

// The name as the host's name prompts read it within a queued line: quoted when it holds a
// blank. False when no quoting keeps it one answer (a quote or a control character in it).
bool quoteForCommandLine(const std::wstring& name, std::wstring& answer);

// Queues, with CMDECHO 0 while they are queued, one "_.attsync _n " line per block of the set
// that has attribute definitions, then "_.regen\n" when regenerate is true.
void queueAttributeSync(const BlockNameSet& blocks, bool regenerate);
