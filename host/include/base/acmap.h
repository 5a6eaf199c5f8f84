#pragma once
// Error codes of the host's map-data interface. Only the integer values are relied on.
namespace AcMap {
enum EErrCode : int {
  kOk = 0,
  kErrOpenFailed = 3,    // a dictionary or XRecord cannot be opened
  kErrTypeMismatch = 6,  // value types that do not convert
  kErrNotFound = 11,     // not found, out of range, or a malformed point text
  kErrEntityOpen = 18,   // the entity cannot be opened
  kErrNameExists = 20,   // the name exists already
};
}  // namespace AcMap
