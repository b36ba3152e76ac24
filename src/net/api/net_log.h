#pragma once

#include <QLoggingCategory>

// The network layer's console output. Never a header value, a query, a body
// or a token: method, path, status, sizes and kinds only.
Q_DECLARE_LOGGING_CATEGORY(lcNet)
