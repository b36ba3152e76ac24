#include "ui/pages/home/home_page.h"
#include "ui/dialog/alert.h"
#include "ui/widgets/button.h"
#include "view_model/app_models.h"
#include "ui/app_router.h" // finds
#include "net/service/file_service.h"
