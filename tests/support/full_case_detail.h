#pragma once

#include "util/json_transform_util.h"

namespace testsupport {

// A case record as the service sends it with every field of the case detail
// grid filled: every text an address, dates "2026-01-02 10:00:00", counts "36", every
// amount and rate 1, guarantor sex "2" and the given number of debtors
// ("债务人1", "债务人2" …) with all their fields.
Json fullCaseDetailJson(int debtors = 1);

} // namespace testsupport
