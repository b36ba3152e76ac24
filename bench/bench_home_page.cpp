// The home dashboard after an organisation switch: the fake service answers
// each card's request at its own moment, and for every answer the time spent
// in the event loop applying it plus the repaint of what it made dirty is measured
// (the goal is 16 ms). Reports median and worst per card over many switches,
// with the machine's core count; it asserts nothing.
#include "view_model/app_models.h"
#include "manager/storage_manager.h"
#include "manager/token_vault.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "ui_block_timer.h"
#include "ui/pages/home/home_page.h"
#include "view_model/company_select_model.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// No keychain in the benchmark: the token stays in memory.
class MemoryVault final : public TokenVault
{
public:
    QCoro::Task<std::optional<QString>> read(QString) override { co_return std::nullopt; }
    QCoro::Task<bool> write(QString, QString) override { co_return true; }
    QCoro::Task<bool> erase(QString) override { co_return true; }
};

testsupport::CannedReply later(const Json &data, int delayMs)
{
    testsupport::CannedReply reply;
    reply.body = testsupport::FakeService::envelope(data);
    reply.delayMs = delayMs;
    return reply;
}

void serve(testsupport::FakeService &service, const QString &id, int seed)
{
    service.reply("GET", QStringLiteral("/order-service/expenditureBill/getPaymentAmount/") + id,
        later(1234.5 * seed, 20));
    service.reply("GET", QStringLiteral("/order-service/expenditureBill/getAllPaymentAmount/") + id,
        later(98765.25 * seed, 20));
    Json counts = Json::object();
    for (const char *key : { "beforeDisposal", "disposal", "afterDisposal", "caseSendStatus", "litigation412",
             "execution592", "mediation" })
        counts[key] = 7 * seed;
    service.reply("GET", QStringLiteral("/order-service/caseInfoI/getCaseInfoByEmployee/") + id, later(counts, 60));
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testsupport::FakeService service;
    service.setLogging(false);
    service.installAsBaseUrl();
    HomePage::setDelayStarter([](int, QObject *, std::function<void()>) { });

    QTemporaryDir dir;
    if (!testsupport::runTask(
            StorageManager::init(dir.filePath(QStringLiteral("preferences.ini")), std::make_shared<MemoryVault>()))) {
        std::printf("error the store did not open\n");
        return 1;
    }
    AppModels models;

    Json notices = Json::array();
    for (int i = 0; i < 4; ++i)
        notices.push_back(Json { { "title", "开庭提醒" }, { "command", "1030202" } });
    service.reply("POST", QStringLiteral("/msg-service/msgRecord/findPage"), later(Json { { "content", notices } }, 5));
    Json news = Json::array();
    for (int i = 0; i < 8; ++i)
        news.push_back(Json { { "id", std::to_string(i) }, { "title", "消费金融纠纷调解指引" } });
    service.reply("POST", QStringLiteral("/user-service/informationI/loadInformationByPageDesc"), later(news, 40));
    serve(service, QStringLiteral("501"), 1);
    serve(service, QStringLiteral("502"), 2);
    QList<Company> companies;
    for (const char *id : { "501", "502" }) {
        Company company;
        company.id = QString::fromLatin1(id);
        company.companyName = QStringLiteral("澄溪演示律师事务所");
        company.businessType = QStringLiteral("2");
        companies.append(company);
    }
    // The page reloads the organisations as it opens: the same two, so the
    // amounts and case counts are asked for.
    Json firms = Json::array();
    for (const Company &company : companies) {
        firms.push_back(Json { { "id", company.id.toStdString() },
            { "companyName", company.companyName.value_or(QString()).toStdString() }, { "businessType", "2" } });
    }
    service.replyData("GET", QStringLiteral("/user-service/companyI/getLoginUserFirmAndMediationOrg"), firms);
    models.companySelectModel()->setSelectedCompanies(companies);

    HomePage page;
    page.resize(1334, 750);
    page.show();
    // The opening load and the first paint of the whole page are no answer
    // to a switch: they settle first.
    QElapsedTimer opening;
    opening.start();
    while (opening.elapsed() < 300) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(1);
    }

    std::map<HomeModel::Card, std::vector<double>> spans;
    const char *names[] = { "notices", "income", "news", "case counts" };
    bool applied = false;
    HomeModel::Card card {};
    QObject::connect(page.model(), &HomeModel::cardChanged, &page, [&](HomeModel::Card changed) {
        applied = true;
        card = changed;
    });
    const int switches = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    for (int round = 0; round < switches; ++round) {
        models.companySelectModel()->upSelectedCompany(companies.at(round % 2));
        QElapsedTimer quiet;
        quiet.start();
        // Until every card answered (the slowest answers after 60 ms).
        while (quiet.elapsed() < 250) {
            QElapsedTimer span;
            span.start();
            applied = false;
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (!applied) {
                QThread::msleep(1);
                continue;
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // The window paints what the answer made dirty.
            benchui::repaintNow(&page);
            spans[card].push_back(span.nsecsElapsed() / 1e6);
        }
    }

    std::printf("home dashboard, %d organisation switches, %d cores\n", switches, QThread::idealThreadCount());
    double longest = 0;
    for (auto &[which, values] : spans) {
        std::sort(values.begin(), values.end());
        std::printf("  %-12s answers %4zu  median %6.2f ms  worst %6.2f ms\n", names[int(which)], values.size(),
            values[values.size() / 2], values.back());
        longest = std::max(longest, values.back());
    }
    std::printf("longest block: %.0f ms (%d cores)\n", longest, QThread::idealThreadCount());
    benchui::reportEmptyWindowFloor(page.size());
    return 0;
}
