#include "net/client.h"
#include "model/record.h"
#include "util/text.h"
#include "view_model/app_models.h" // finds
#include <QString>
#include "not/in/the/tree.h"
