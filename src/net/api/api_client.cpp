#include "net/api/api_client.h"

#include "config/build_config.h"

ApiClient::ApiClient(QString baseUrl, QObject *parent)
    : BaseHttp(std::move(baseUrl), HttpTimeouts { 10000, std::nullopt, 10000 }, parent)
{
}

ApiClient &apiClient()
{
    // Lives for the whole process; never destroyed, so no request outlives it.
    static ApiClient *instance = new ApiClient(buildConfig().baseUrl());
    return *instance;
}
