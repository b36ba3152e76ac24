/*
 * Builds the step bar and photo cards from the state passed in and keeps none itself, so a new
 * choice of photo needs a new card. pickShrunkPhoto delivers the local path that such a card can
 * show.
 */
#include "ui/pages/mine/widget/auth_widgets.h"

#include "ui/util/k_file_picker.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/image_helper.h"
#include "ui/widgets/my_step.h"
#include "ui/widgets/my_toast.h"
#include "ui/widgets/ripple_widget.h"
#include "util/compress_image.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace AuthWidgets {

QWidget *buildProgressBar(int activeSteps, const QString &secondTitle, QWidget *parent)
{
    auto *bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("authProgress"));
    // A plain child widget does not fill its background by default; without this the white palette
    // would not show.
    bar->setAutoFillBackground(true);
    bar->setPalette(QPalette(Qt::white));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 12, 0, 12);
    row->setSpacing(0);
    const QString titles[] = { QStringLiteral("上传身份证"), secondTitle, QStringLiteral("完成") };
    for (int i = 0; i < 3; ++i) {
        MyStep::Options step;
        step.number = i + 1;
        step.title = titles[i];
        step.type = StepType::horizontal;
        step.first = i == 0;
        step.last = i == 2;
        // With activeSteps 2, indexes 0 and 1 are active and the last is not; 0 activates none, 3
        // or more all.
        step.active = i < activeSteps;
        row->addWidget(new MyStep(step, bar), 1);
    }
    return bar;
}

RippleWidget *buildPhotoCard(
    const QString &label, const std::optional<QString> &localPath, std::function<void()> onTap, QWidget *parent)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(16, 14, 16, 14);
    auto *text = new QLabel(label, content);
    AppStyle::setTextLook(text, Qt::black, 14);
    row->addWidget(text, 1);
    const QString picture = localPath.value_or(QStringLiteral("assets/images/img_auth_file.svg"));
    row->addWidget(ImageHelper::buildImage(picture, 90, 140, 4, content));
    auto *card = new RippleWidget(content, parent);
    card->setObjectName(QStringLiteral("photoCard"));
    card->setBackgroundColor(Qt::white);
    card->setCornerRadius(5);
    // Whether the optional holds a value decides both the picture and this suffix, so the two
    // agree.
    card->setText(label + (localPath ? QStringLiteral("，已选择") : QStringLiteral("，未选择")));
    card->setOnTap(std::move(onTap));
    return card;
}

QCoro::Task<std::optional<QString>> pickShrunkPhoto()
{
    const QList<KFile> files = co_await KFilePicker::pickPhotos();
    // Cancelling is no failure and brings no toast.
    if (files.isEmpty())
        co_return std::nullopt;
    // The picker's own exceptions are outside this block and reach the caller; only a failed
    // shrink becomes a toast and an empty result. Of several files just the first is used.
    try {
        const QString shrunk
            = co_await CompressImage::compressOnWorker(files.first().path, CompressImage::kMaxMemorySize);
        co_return shrunk;
    } catch (const std::exception &) {
        MyToast::show(QStringLiteral("图片读取失败"));
    }
    co_return std::nullopt;
}

} // namespace AuthWidgets
