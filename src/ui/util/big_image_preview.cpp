/*
 * Packs image addresses into a map of arguments and pushes the preview route detached, so callers
 * do not wait for it; the single-image call goes through the list one with index 0.
 */
#include "ui/util/big_image_preview.h"

#include "ui/router/navigator.h"
#include "util/start_detached.h"

#include <QVariantMap>

void startBigImagePreview(QWidget *context, const std::optional<QString> &url)
{
    if (!url)
        return;
    startBigImagePage(context, QStringList { *url }, 0, std::nullopt);
}

void startBigImagePage(
    QWidget *context, const QStringList &urls, int index, const std::optional<QStringList> &fileSuffixes)
{
    Navigator *navigator = Navigator::of(context);
    if (!navigator)
        return;
    QVariantMap arguments;
    arguments.insert(QStringLiteral("urls"), urls);
    arguments.insert(QStringLiteral("initialPage"), index);
    // The key is present either way; unknown types travel as an invalid QVariant.
    arguments.insert(QStringLiteral("fileSuffixes"), fileSuffixes ? QVariant(*fileSuffixes) : QVariant());
    startDetached(navigator->pushNamed(QStringLiteral("bigImagePreview"), arguments));
}
