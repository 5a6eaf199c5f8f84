#pragma once
// The lock file of an open drawing: "<drawing>.lock" beside the drawing's file (a link's
// target), made when the drawing is opened and removed when its document goes. A lock whose
// process is gone (on this machine) is stale and taken over.
#include <memory>
#include <string>

namespace host::ap {

// The real file a drawing's host path names, links followed: what is locked and saved.
std::string drawingFile(const std::wstring& drawingPath);

// Removes the temporary files that saves of the drawing ("<drawing>.~<process>-<n>.tmp" beside
// it) left when their process was killed; those of live processes are theirs.
void removeTemporariesOfGoneSaves(const std::string& drawingFile);

class DrawingLock {
 public:
  // Locks the drawing at the host path. nullptr when it cannot be locked: then `refusal` says
  // why the drawing is read-only ("the drawing is locked by user on machine (process n)",
  // "the lock file C:\p\a.dxf.lock cannot be read"), or stays empty when no lock file can be
  // made there (a folder without write permission: nothing to guard), or when this process
  // holds it already.
  static std::unique_ptr<DrawingLock> take(const std::wstring& drawingPath, std::wstring& refusal);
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
