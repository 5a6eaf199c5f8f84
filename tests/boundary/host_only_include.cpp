// A module file that includes one of the host's own headers: it must not build.
#include "dbhost.h"
