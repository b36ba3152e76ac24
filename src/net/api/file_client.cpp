#include "net/api/file_client.h"

#include "config/build_config.h"

FileClient::FileClient(QString baseUrl, QObject *parent)
    : BaseHttp(std::move(baseUrl), HttpTimeouts { 60000, 60000, 60000 }, parent)
{
}

FileClient &fileClient()
{
    // Lives for the whole process; never destroyed, so no request outlives it.
    static FileClient *instance = new FileClient(buildConfig().baseUrl());
    return *instance;
}
