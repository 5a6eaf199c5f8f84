/*
 * Default handlers for every database notification. Each does nothing, so a reactor subclass
 * overrides only the events it needs.
 */
#include "dbreactor.h"

ACRX_DEFINE_MEMBERS(AcDbDatabaseReactor, AcRxObject)

void AcDbDatabaseReactor::objectAppended(const AcDbDatabase*, const AcDbObject*) {}
void AcDbDatabaseReactor::objectUnAppended(const AcDbDatabase*, const AcDbObject*) {}
void AcDbDatabaseReactor::objectReAppended(const AcDbDatabase*, const AcDbObject*) {}
void AcDbDatabaseReactor::objectOpenedForModify(const AcDbDatabase*, const AcDbObject*) {}
void AcDbDatabaseReactor::objectModified(const AcDbDatabase*, const AcDbObject*) {}
void AcDbDatabaseReactor::objectErased(const AcDbDatabase*, const AcDbObject*, Adesk::Boolean) {}
void AcDbDatabaseReactor::headerSysVarWillChange(const AcDbDatabase*, const ACHAR*) {}
void AcDbDatabaseReactor::headerSysVarChanged(const AcDbDatabase*, const ACHAR*, Adesk::Boolean) {}
void AcDbDatabaseReactor::databaseToBeDestroyed(AcDbDatabase*) {}
void AcDbDatabaseReactor::goodbye(const AcDbDatabase*) {}
