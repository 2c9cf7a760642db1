// Rules whose work is not built yet: each says nothing and returns its neutral value.
#include "commentary/commentary.h"

