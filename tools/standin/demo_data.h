#pragma once

#include "support/fake_service.h"

#include <optional>

// The demo user's SMS code; the stand-in accepts only this one.
inline constexpr const char *kDemoSmsCode = "246810";
inline constexpr const char *kDemoMobile = "13800000000";
inline constexpr const char *kDemoImageCode = "8K3P";

// Answers every request of the client: demo data where there is some, an
// empty page, list or nothing otherwise.
std::optional<testsupport::CannedReply> answerDemo(const testsupport::RecordedRequest &request);
