#pragma once
// The statistics of VEMTRAX_STAT: how many of the entities are classified, as which
// objects, and how many carry invalid values in required fields.
#include <functional>
#include <string>
#include <vector>

#include "dbid.h"

class Description;

// The report text: "Objects: %i (%i unclassified)\n", "Classes: %i\n", one line
// "\t%s: %i (%i invalid)\n" per object found (sorted by code unit) and a blank line after
// them when there are any, then "Invalid definitions: %i\n". Reads the drawing only.
std::wstring buildStatReport(const Description& description, const AcDbObjectId* odDictionaryId,
                             const std::vector<AcDbObjectId>& entities);

// Where VEMTRAX_STAT shows its report: caption, text, width and height of a text window.
// Empty until the module's text dialog is there, so the report is built and not shown; tests
// set it to read what would be shown.
using TextViewer = std::function<void(const std::wstring& caption, const std::wstring& text,
                                      int width, int height)>;
void setStatReportViewer(TextViewer viewer);
