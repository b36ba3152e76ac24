/*
 * Offers an update and, on Android, downloads the package behind a progress bar and passes it to
 * the installer; elsewhere it closes and opens an address. The dialog and the running download
 * share one Download record. On closing, the dialog clears the record's back pointer and gives up
 * its share, while the detached coroutine keeps its own. The coroutine therefore tests that
 * pointer before it touches the dialog, and a finished download whose dialog has gone is not
 * installed.
 */
#include "ui/dialog/update_dialog.h"

#include "config/build_config.h"
#include "manager/native_channels.h"
#include "net/api/base_http.h"
#include "net/api/cancel_token.h"
#include "net/api/http_error.h"
#include "ui/util/utils.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/h_divider.h"
#include "ui/widgets/my_toast.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/rounded_card.h"
#include "util/device_utils.h"
#include "util/start_detached.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QProgressBar>
#include <QStandardPaths>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcUpdate, "chengxi.update")

namespace update_dialog {

// Returns a reference to one function-local object, built on the first call, so
// setExternalStorageDirectory() can replace the lookup that startDownload() later calls.
UpdateDialog::StorageDirectory &storageDirectory()
{
    static UpdateDialog::StorageDirectory directory = []() -> std::optional<QString> {
#ifdef Q_OS_ANDROID
        // The shared storage that holds the public "Download" folder.
        const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        // absolutePath() drops the last part: a download location of /storage/emulated/0/Download
        // gives /storage/emulated/0, and startDownload() appends the folder again.
        if (!downloads.isEmpty())
            return QFileInfo(downloads).absolutePath();
#endif
        return std::nullopt;
    };
    return directory;
}

RippleWidget *dialogButton(const QString &text, const QColor &color)
{
    auto *label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    AppStyle::setTextLook(label, color, 15);
    label->setContentsMargins(13, 13, 13, 13);
    auto *button = new RippleWidget(label);
    button->setText(text);
    button->setBackgroundColor(Qt::white);
    button->setSplashColor(AppStyle::splash);
    return button;
}

// The last share of a Download may be dropped at the end of runDownload(), possibly still inside a
// call made by the client. Deferring the deletion to the event loop keeps the client from being
// destroyed under that call.
struct DeleteLater
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

} // namespace update_dialog

// What a download shares with the dialog; the dialog lets go of it when it
// closes, and the download then touches nothing of it.
struct UpdateDialog::Download
{
    UpdateDialog *dialog = nullptr;
    std::shared_ptr<CancelToken> token = std::make_shared<CancelToken>();
    // A client of its own: the service's headers never go to the download address.
    std::unique_ptr<BaseHttp, update_dialog::DeleteLater> client;
    bool complete = false; // the last progress report covered the whole size
};

void UpdateDialog::setExternalStorageDirectory(StorageDirectory directory)
{
    update_dialog::storageDirectory() = std::move(directory);
}

UpdateDialog::UpdateDialog(AppRemoteVersionInfo versionInfo, QWidget *host)
    : ModalOverlay(host)
    , m_versionInfo(std::move(versionInfo))
    , m_download(std::make_shared<Download>())
    , m_card(new RoundedCard(Qt::white, 4, this))
{
    // The back pointer is the download's one way to the dialog; both the finished handler and the
    // destructor clear it.
    m_download->dialog = this;
    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(0, 20, 0, 0);
    column->setSpacing(0);

    auto *title = new QLabel(QStringLiteral("系统升级"));
    setTitle(title->text());
    title->setAlignment(Qt::AlignCenter);
    AppStyle::setTextLook(title, AppStyle::argb(0xFF333333), 18);
    column->addWidget(title);
    column->addSpacing(10);

    auto *notes = new QLabel(m_versionInfo.content);
    notes->setObjectName(QStringLiteral("releaseNotes"));
    notes->setAlignment(Qt::AlignCenter);
    notes->setWordWrap(true);
    // Markup in the notes is shown as typed instead of being interpreted.
    notes->setTextFormat(Qt::PlainText);
    notes->setContentsMargins(16, 0, 16, 0);
    AppStyle::setTextLook(notes, AppStyle::argb(0xFF8B8B8D), 14);
    column->addWidget(notes);
    column->addSpacing(15);

    // A reader hears the notes with the title, as the dialog opens on itself.
    setAccessibleDescription(m_versionInfo.content);

    m_buttonRow = new QWidget;
    // The notes hold no control: the dialog opens on itself, so a key typed
    // as it shows unasked answers nothing; Tab goes on to the buttons.
    markClosingAnswers(m_buttonRow);
    auto *buttonColumn = new QVBoxLayout(m_buttonRow);
    buttonColumn->setContentsMargins(0, 0, 0, 0);
    buttonColumn->setSpacing(0);
    buttonColumn->addWidget(new HDivider(AppStyle::rule, 1));
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    m_cancel = update_dialog::dialogButton(QStringLiteral("取消"), AppStyle::argb(0xFF333333));
    m_cancel->setCornerRadii(0, 0, 0, 8);
    m_cancel->setOnTap([self = QPointer<UpdateDialog>(this)] {
        if (self)
            self->finish();
    });
    m_update = update_dialog::dialogButton(QStringLiteral("立即更新"), AppStyle::primary);
    m_update->setCornerRadii(0, 0, 8, 0);
    // A tap that comes after the dialog has finished, but before it is deleted, must not start an
    // update.
    m_update->setOnTap([self = QPointer<UpdateDialog>(this)] {
        if (self && !self->isFinished())
            self->onUpdate();
    });
    row->addWidget(m_cancel, 1);
    row->addWidget(m_update, 1);
    buttonColumn->addLayout(row);
    column->addWidget(m_buttonRow);

    m_progressArea = new QWidget;
    auto *progressColumn = new QVBoxLayout(m_progressArea);
    progressColumn->setContentsMargins(16, 0, 16, 10);
    progressColumn->setSpacing(8);
    m_progressBar = new QProgressBar;
    // The bar counts in thousandths: 1 byte of 4 is a progress of 0.25, which setProgress() turns
    // into the value 250.
    m_progressBar->setRange(0, 1000);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    m_progressBar->setFixedHeight(4);
    m_progressBar->setAccessibleName(QStringLiteral("下载进度"));
    m_progressBar->setStyleSheet(QStringLiteral("QProgressBar { border: none; background: #EEEEEE; }"
                                                "QProgressBar::chunk { background: %1; }")
                                     .arg(AppStyle::primary.name()));
    progressColumn->addWidget(m_progressBar);
    auto *downloading = new QLabel(QStringLiteral("下载中..."));
    downloading->setAlignment(Qt::AlignCenter);
    AppStyle::setTextLook(downloading, AppStyle::argb(0xFF8B8B8D), 14);
    progressColumn->addWidget(downloading);
    // The progress area and the button row take turns: setDownloading() shows one and hides the
    // other.
    m_progressArea->hide();
    column->addWidget(m_progressArea);

    // Closing lets go of the download; one that has not finished is cancelled.
    connect(this, &ModalOverlay::finished, this, [this] {
        // Emptying the member tells the destructor that the release is done, while the local share
        // keeps the record alive for the lines below.
        const auto download = std::exchange(m_download, nullptr);
        download->dialog = nullptr;
        if (m_downloading && !download->token->isCancelled() && !download->complete)
            download->token->cancel();
    });
}

// The finished handler leaves m_download null, so this body acts only when that handler has not
// run. It must clear the back pointer, because the coroutine can outlive the dialog.
UpdateDialog::~UpdateDialog()
{
    // Gone with its host while open.
    if (m_download) {
        m_download->dialog = nullptr;
        if (m_downloading && !m_download->token->isCancelled() && !m_download->complete)
            m_download->token->cancel();
    }
}

QCoro::Task<void> UpdateDialog::show(QWidget *context, AppRemoteVersionInfo versionInfo)
{
    auto *dialog = new UpdateDialog(std::move(versionInfo), context->window());
    dialog->open();
    return ModalOverlay::waitClosed(dialog);
}

void UpdateDialog::layoutContent()
{
    // Leaves 24 pixels at either side. A window 800 wide gives 752, which a desktop caps at 500,
    // so the card starts at x = 150.
    int w = qMax(0, width() - 2 * 24);
    if (Device::isDesktop())
        w = qMin(w, maxDesktopWidth);
    QLayout *layout = m_card->layout();
    // Recomputes the layout first, so the height below counts the rows setDownloading() has just
    // shown or hidden. The wrapped notes make that height depend on the width.
    layout->activate();
    const int h = layout->hasHeightForWidth() ? layout->heightForWidth(w) : m_card->sizeHint().height();
    m_card->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
}

void UpdateDialog::mouseReleaseEvent(QMouseEvent *event)
{
    // A click beside the dialog does not close it; only the back action does.
    event->accept();
}

void UpdateDialog::onUpdate()
{
    if (Device::isAndroid()) {
        startDownload();
        return;
    }
    // Taken into a local before finish(), so the launch needs nothing from the closed dialog.
    // Without a path iOS falls back to the store page, while a desktop gets an empty string.
    const QString address = Device::isIOS() ? m_versionInfo.path.value_or(buildConfig().storeUrl)
                                            : m_versionInfo.path.value_or(QString());
    finish();
    startDetached(Utils::launchWebURL(address));
}

// Also runs for a new try after a failure, when the buttons are back. It then reuses the client
// and the token, which is cancelled only when the dialog closes or is destroyed.
void UpdateDialog::startDownload()
{
    setDownloading(true);
    const std::optional<QString> storage = update_dialog::storageDirectory()();
    if (!storage)
        return; // nowhere to put it: stays downloading until closed
    QDir(*storage).mkpath(QStringLiteral("Download"));
    const QString target = QDir(*storage).filePath(QStringLiteral("Download/rarev.apk"));
    if (!m_download->client) {
        m_download->client.reset(new BaseHttp(QString(), HttpTimeouts {}));
        m_download->client->setServiceHooks(false);
    }
    // A failed try may already have reported its full size; that must not count for this one.
    m_download->complete = false;
    startDetached(runDownload(m_download, m_versionInfo.path.value_or(QString()), target));
}

// The parameters are taken by value because the task is detached and can run on after the dialog
// that started it is gone.
QCoro::Task<void> UpdateDialog::runDownload(std::shared_ptr<Download> download, QString url, QString target)
{
    RequestOptions options;
    options.cancelToken = download->token;
    options.onReceiveProgress = [download](qint64 received, qint64 total) {
        if (total <= 0)
            return; // size not sent: the bar stays where it is
        // Set again with each report: 300 of 400 bytes gives false and a progress of 0.75, 400 of
        // 400 gives true. The handover below and the cancelling on close both depend on it.
        download->complete = received == total;
        if (download->dialog)
            download->dialog->setProgress(qreal(received) / qreal(total));
    };
    try {
        const HttpReply reply = co_await download->client->download(url, target, options);
        Q_UNUSED(reply)
    } catch (...) {
        MyToast::show(QStringLiteral("下载失败!"));
        qCWarning(lcUpdate).noquote() << "package download failed:" << failureKind(std::current_exception());
        // Brings the buttons back, so the user can try again or cancel.
        if (download->dialog)
            download->dialog->setDownloading(false);
        co_return;
    }
    // The package is handed over only now that the file is complete on disk.
    if (!download->dialog || !download->complete)
        co_return;
    // The download counts as complete here, so closing the dialog does not cancel its token. The
    // target path belongs to this coroutine and stays valid for the installer call.
    download->dialog->finish();
    startDetached(InstallAppChannel::installApk(target));
}

void UpdateDialog::setDownloading(bool downloading)
{
    m_downloading = downloading;
    m_buttonRow->setVisible(!downloading);
    m_progressArea->setVisible(downloading);
    // The button row and the progress area differ in height, so the card has to be measured and
    // centred again.
    layoutContent();
}

void UpdateDialog::setProgress(qreal progress)
{
    m_progress = progress;
    m_progressBar->setValue(qRound(progress * 1000));
}

#include "moc_update_dialog.cpp"
