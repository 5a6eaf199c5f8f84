#pragma once
// Thin wrappers around host services: the commands in progress, the draw-order setting, the
// support path, file existence and interactive rotation.
#include <string>

#include "adsdef.h"
#include "dbid.h"

class AcDbEntity;

// Whether the lower-case command name occurs in the names of the active commands (so
// "insert" is active while "-INSERT" runs).
bool isCommandActive(const std::wstring& lowerCommandName);
// Makes SORTENTS sort by draw order for every operation (its low seven bits set).
void ensureSortentsAll();
// Makes the folder of an existing file part of the host's support path ("ACAD"); true when
// it is there afterwards.
bool addFolderToSupportPath(const std::wstring& filePath);
// The file opens for reading as UTF-8 text.
bool fileExists(const std::wstring& path);
// Runs "_.rotate" on the entity around the base point; the user gives the angle.
int rotateInteractive(const ads_name entity, const ads_point basePoint);
int rotateInteractiveById(AcDbObjectId id, const ads_point basePoint);
// The entity filter that keeps every entity that could be opened.
bool acceptAnyEntity(AcDbEntity* entity);
