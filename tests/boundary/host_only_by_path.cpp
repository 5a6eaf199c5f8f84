// A module file that names one of the host's own headers by its path from the repository's
// root: it must not build.
#include "host/internal/db/dbhost.h"
