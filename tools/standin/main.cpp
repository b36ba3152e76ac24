// The stand-in service: answers the client's requests with demo data on
// 127.0.0.1 so the client can run where the real service is out of reach.
// Prints its base address on the first line.
#include "demo_data.h"
#include "support/fake_service.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    testsupport::FakeService service;
    service.setLogging(false);
    service.setFallback(answerDemo);
    std::printf("%s\n", qPrintable(service.baseUrl()));
    std::fflush(stdout);
    return app.exec();
}
