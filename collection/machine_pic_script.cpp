#include "collection/machine_pic_script.h"

// The marker has no behaviour of its own; this file keeps one source beside each header.
