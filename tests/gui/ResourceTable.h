#pragma once
// The module's resource table, as the host's resource compiler makes it of resources/vemtrax.rc;
// tests give it to their own resource handle.
#include "afxresource.h"

HostResourceTable moduleResources();
