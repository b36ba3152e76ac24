#pragma once

#include "model/entity/app_remote_version_info.h"
#include "ui/widgets/modal_overlay.h"

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class RippleWidget;
class RoundedCard;

// Offers a newer version: the release notes with "取消" / "立即更新". A click
// beside it leaves it open; the back action (Escape) closes it at any time
// and cancels a download in flight. Android downloads the package and hands
// it to the host's installer once the file is complete; iOS opens the store
// page; desktops open the address in the browser and never download or run
// anything. The system is read from the device identity. It opens on
// itself, told as its title and notes, with the buttons one Tab away.
class UpdateDialog final : public ModalOverlay
{
    Q_OBJECT
public:
    static constexpr int maxDesktopWidth = 500;

    UpdateDialog(AppRemoteVersionInfo versionInfo, QWidget *host);
    ~UpdateDialog() override;

    // Opens over the window of the context; resolves when it has closed.
    [[nodiscard]] static QCoro::Task<void> show(QWidget *context, AppRemoteVersionInfo versionInfo);

    // The platform's external storage directory (Android); none where the
    // platform has none, as on every desktop. Tests install their own.
    using StorageDirectory = std::function<std::optional<QString>()>;
    static void setExternalStorageDirectory(StorageDirectory directory);

    bool isDownloading() const { return m_downloading; }
    qreal progress() const { return m_progress; }
    RippleWidget *cancelButton() const { return m_cancel; }
    RippleWidget *updateButton() const { return m_update; }
    QProgressBar *progressBar() const { return m_progressBar; }

protected:
    void layoutContent() override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Download;

    void onUpdate();
    void startDownload();
    void setDownloading(bool downloading);
    void setProgress(qreal progress);
    static QCoro::Task<void> runDownload(std::shared_ptr<Download> download, QString url, QString target);

    AppRemoteVersionInfo m_versionInfo;
    std::shared_ptr<Download> m_download;
    bool m_downloading = false;
    qreal m_progress = 0;
    RoundedCard *m_card;
    QWidget *m_buttonRow;
    QWidget *m_progressArea;
    QProgressBar *m_progressBar;
    RippleWidget *m_cancel;
    RippleWidget *m_update;
};
