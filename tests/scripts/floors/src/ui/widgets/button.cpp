#include "ui/widgets/button.h"
#include "ui/dialog/alert.h" // finds
#include "ui/pages/home/home_page.h" // finds
#include "net/service/file_service.h" // finds
