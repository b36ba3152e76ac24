#include "util/text.h"
#include "manager/store.h" // finds
#include "model/record.h" // finds
