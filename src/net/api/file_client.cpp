/*
 * Presets BaseHttp's time-outs and hands out one shared client.
 */
#include "net/api/file_client.h"

#include "config/build_config.h"
#include "util/app_scoped.h"

// The time-outs are milliseconds, in the order connect, send, receive.
FileClient::FileClient(QString baseUrl, QObject *parent)
    : BaseHttp(std::move(baseUrl), HttpTimeouts { 60000, 60000, 60000 }, parent)
{
}

FileClient &fileClient()
{
    return appScoped<FileClient>([] { return new FileClient(buildConfig().baseUrl()); });
}

#include "moc_file_client.cpp"
