#pragma once
// Tables over the host's own codes: unit factors, default draw priorities, the names of
// multiline-text attachments and text justifications.
#include <string>

// Metres per drawing unit of an INSUNITS code; 1 for unitless and unknown codes.
double insunitsToMetres(int insunits);

// The draw priority an entity type keyword gets when the description gives none.
int defaultDrawPriority(const std::wstring& keyword);

// "TopLeft" ... "TopMid" for the attachment codes 1 to 24; "" for any other code.
std::wstring mtextAttachmentName(int code);
// "Left" ... "BottomRight" for the justification codes 0 to 14; "" for any other code.
std::wstring textJustificationName(int code);
// The code whose name equals the text without regard to case; -1 when there is none.
int mtextAttachmentFromName(const std::wstring& name);
int textJustificationFromName(const std::wstring& name);
