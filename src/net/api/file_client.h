#pragma once

#include "net/api/base_http.h"

// Uploads, downloads and byte previews: 60 s for each phase.
class FileClient final : public BaseHttp
{
    Q_OBJECT
public:
    explicit FileClient(QString baseUrl, QObject *parent = nullptr);
};

// The process-wide instance; its base address is read from the build
// configuration on first use.
FileClient &fileClient();
