#include "ui/app_router.h"
#include "ui/pages/home/home_page.h"
