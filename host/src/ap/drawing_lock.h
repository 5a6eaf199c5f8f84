#pragma once
// The lock file of an open drawing: "<drawing>.lock" beside it, made when the drawing is
// opened and removed when its document goes. A lock whose process is gone (on this
// machine) is stale and taken over.
#include <memory>
#include <string>

namespace host::ap {

class DrawingLock {
 public:
  // Locks the drawing at the host path. nullptr when another live process holds it (then
  // `holder` names it: "user on machine (process n)"), or when no lock file can be made
  // there (a folder without write permission: nothing to guard; `holder` stays empty).
  static std::unique_ptr<DrawingLock> take(const std::wstring& drawingPath, std::wstring& holder);
  ~DrawingLock();
  DrawingLock(const DrawingLock&) = delete;
  DrawingLock& operator=(const DrawingLock&) = delete;

 private:
  explicit DrawingLock(std::string lockPath, std::string content)
      : path_(std::move(lockPath)), content_(std::move(content)) {}
  std::string path_;     // the real path of the lock file
  std::string content_;  // what this process wrote into it
};

}  // namespace host::ap
