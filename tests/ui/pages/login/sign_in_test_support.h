#pragma once

#include "manager/storage_manager.h"
#include "manager/token_vault.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "ui/app_router.h"
#include "ui/router/navigator.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_toast.h"
#include "util/sys/platform_utils.h"
#include "view_model/base/toast_sink.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace signintest {

using Query = QList<QPair<QString, std::optional<QString>>>;

inline const QString kImgCodePath = QStringLiteral("/user-service/employeeAppI/getImgCode");
inline const QString kSmsPath = QStringLiteral("/user-service/employeeAppI/getVCode");
inline const QString kLoginPath = QStringLiteral("/user-service/employeeAppI/loginWithCode");
inline const QString kRegisterPath = QStringLiteral("/user-service/employeeAppI/register");
inline const QString kFastLoginPath = QStringLiteral("/user-service/employeeAppI/fastLogin");
inline const QString kMyCompaniesPath = QStringLiteral("/user-service/companyI/getLoginUserFirmAndMediationOrg");

// A Windows desktop with fixed answers, so the device values are known.
class FakeIdentity final : public DeviceIdentity
{
public:
    QString osName() const override { return QStringLiteral("windows"); }
    std::optional<QString> uniqueId() const override { return QStringLiteral("LAWPC-0001"); }
    QString deviceName() const override { return QStringLiteral("LAW-PC"); }
    QString deviceModel() const override { return QStringLiteral("LAW-PC-MODEL"); }
};

inline const QString kDeviceId = QStringLiteral("windows-LAWPC-0001");

class MemoryVault final : public TokenVault
{
public:
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        if (!m_tokens.contains(key))
            co_return std::nullopt;
        co_return m_tokens.value(key);
    }
    QCoro::Task<bool> write(QString key, QString token) override
    {
        m_tokens.insert(key, token);
        co_return true;
    }
    QCoro::Task<bool> erase(QString key) override
    {
        m_tokens.remove(key);
        co_return true;
    }

private:
    QHash<QString, QString> m_tokens;
};

// A small picture in Base64, as the service sends the image code.
inline QString imageBase64()
{
    QImage image(80, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

inline Json imageCode(const QString &answer, const QString &id)
{
    Json data = Json::object();
    data["codeImage"] = imageBase64().toStdString();
    data["imgCode"] = answer.toStdString();
    data["id"] = id.toStdString();
    return data;
}

inline Json userData(const QString &mobile)
{
    Json data = Json::object();
    data["id"] = "u-1";
    data["accessToken"] = "token-1";
    data["employeeName"] = "张律师";
    data["mobile"] = mobile.toStdString();
    return data;
}

inline Json idData(const QString &id)
{
    Json data = Json::object();
    data["id"] = id.toStdString();
    return data;
}

// The root page's first loads answered, as for a user in no organisation:
// one that failed would show its failure in place of the success message
// while the tabs are built. What it asks for without an answer here goes in
// `unanswered` (not the notice channel's upgrade, which fails quietly and
// tries again later) until the service's fallback is taken off.
inline void answerRootFirstLoads(testsupport::FakeService &service, const QString &mobile, QStringList &unanswered)
{
    service.replyData("GET", kMyCompaniesPath, Json::array());
    const Json noPage { { "content", Json::array() } };
    for (const char *path : { "/msg-service/msgRecord/findPage", "/order-service/caseIndexReport/findPage",
             "/user-service/employeeAppI/getNormalEmployeeCompanyList" })
        service.replyData("POST", QString::fromLatin1(path), noPage);
    service.replyData("POST", QStringLiteral("/user-service/informationI/loadInformationByPageDesc"), Json::array());
    service.replyData("GET", QStringLiteral("/msg-service/msgRecord/getUnReadCount"), 0);
    service.replyData("GET", QStringLiteral("/user-service/employeeI/getEmployeeInfo"), userData(mobile));
    service.replyData("GET", QStringLiteral("/user-service/bankCard/getBankCard"), Json::array());
    service.replyData("GET", QStringLiteral("/order-service/repaymentInfo/sumByApplierId"), Json { { "settle", 0 } });
    service.replyData("GET", QStringLiteral("/version-service/version/checkVersion"), Json::object());
    service.setFallback([&unanswered](const testsupport::RecordedRequest &request) {
        if (!request.path.startsWith(u"/web-socket/"))
            unanswered << request.path;
        return std::optional<testsupport::CannedReply>();
    });
}

// The texts of the toasts on show in the window, oldest first.
inline QStringList toasts(QWidget *window)
{
    QStringList texts;
    for (QLabel *label : window->findChildren<QLabel *>(QStringLiteral("toast")))
        texts << label->text();
    return texts;
}

inline void clearToasts(QWidget *window)
{
    qDeleteAll(window->findChildren<QLabel *>(QStringLiteral("toast")));
}

// Types like a user, character by character; unlike QTest::keyClicks it
// also takes characters outside ASCII (an input method's commit).
inline void typeText(QWidget *widget, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString unit = text.mid(i, n);
        i += n - 1;
        if (unit.size() == 1 && unit.at(0).unicode() < 128) {
            QTest::keyClicks(widget, unit);
            continue;
        }
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, unit, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, unit, Qt::NoModifier);
    }
}

// A message of the overlay stays until the next one or a dismiss, not for its
// display time: under load, building the tabs that follow a success can take
// longer, and the check reads the message after them. Put back with
// LoadingOverlay::configure(LoadingOverlay::Style()).
inline void keepOverlayMessages()
{
    LoadingOverlay::Style style;
    style.displayTimeMs = 24 * 60 * 60 * 1000;
    LoadingOverlay::configure(style);
}

inline QString overlayText()
{
    LoadingOverlay *overlay = LoadingOverlay::current();
    return overlay ? overlay->text() : QString();
}

// A top-level root navigator of the application's routes.
inline std::unique_ptr<Navigator> showNavigator(const QString &initialRoute, QSize size = QSize(1334, 750))
{
    auto navigator = std::make_unique<Navigator>(&AppRouter::generateRoute, initialRoute);
    Navigator::setRoot(navigator.get());
    MyToast::setHost(navigator.get());
    LoadingOverlay::setHost(navigator.get());
    // Core models' toasts, as the main window installs them, unless the test has its own.
    if (!toastSink())
        MyToast::installAsToastSink();
    navigator->resize(size);
    navigator->show();
    if (!QTest::qWaitForWindowExposed(navigator.get()))
        qWarning("window not exposed");
    return navigator;
}

// Routes still open complete as the navigator goes; their pushers resume on
// the next turn of the loop, which must come before the test ends.
inline void closeNavigator(std::unique_ptr<Navigator> &navigator)
{
    navigator.reset();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline void openStore(QTemporaryDir &dir)
{
    testsupport::runTask(
        StorageManager::init(dir.filePath(QStringLiteral("store.ini")), std::make_shared<MemoryVault>()));
}

// The darkest pixel of an empty input's hint as it is drawn: the hint's own
// colour over the white page (a glyph's core covers whole pixels).
inline QColor darkestHintPixel(QLineEdit *edit)
{
    // Only where the hint stands: the field's extras (a code box) lie over its right end.
    QWidget *window = edit->window();
    const QSize hint(edit->fontMetrics().horizontalAdvance(edit->placeholderText()) + 4, edit->height());
    const QImage image = window->grab(QRect(edit->mapTo(window, QPoint()), hint)).toImage();
    QColor darkest(Qt::white);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() == 255 && pixel.lightness() < darkest.lightness())
                darkest = pixel;
        }
    }
    return darkest;
}

// 0x4D3C3C43 over white.
inline QColor paleHintOverWhite()
{
    const auto over = [](int channel) { return qRound(channel * 0x4D / 255.0 + 255 * (1 - 0x4D / 255.0)); };
    return QColor(over(0x3C), over(0x3C), over(0x43));
}

inline bool closeColour(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 6 && qAbs(a.green() - b.green()) <= 6 && qAbs(a.blue() - b.blue()) <= 6;
}

} // namespace signintest
