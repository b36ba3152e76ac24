#pragma once

#include "net/api/base_http.h"

// The client of every service operation except file transfers:
// 10 s connect and receive time-outs, no send time-out.
class ApiClient final : public BaseHttp
{
    Q_OBJECT
public:
    explicit ApiClient(QString baseUrl, QObject *parent = nullptr);
};

// The process-wide instance; its base address is read from the build
// configuration on first use.
ApiClient &apiClient();
