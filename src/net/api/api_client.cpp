/*
 * Sets up the shared service client on top of BaseHttp, giving the time-outs in the order connect,
 * send, receive.
 */
#include "net/api/api_client.h"

#include "config/build_config.h"
#include "util/app_scoped.h"

ApiClient::ApiClient(QString baseUrl, QObject *parent)
    : BaseHttp(std::move(baseUrl), HttpTimeouts { 10000, std::nullopt, 10000 }, parent)
{
}

ApiClient &apiClient()
{
    return appScoped<ApiClient>([] { return new ApiClient(buildConfig().baseUrl()); });
}

#include "moc_api_client.cpp"
