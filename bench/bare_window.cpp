// The bare Qt window the client's resident memory is compared with
// (bench/measure-memory): one label with the app's name at the client's size.
// Its name keeps it out of scripts/bench, which runs bench_* programs.
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("澄溪律师"));
    label.resize(1334, 750);
    label.show();
    return app.exec();
}
