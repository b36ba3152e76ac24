#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class QWidget;
class RippleWidget;

// Pieces shared by the qualification pages.
namespace AuthWidgets {

// The three steps "上传身份证", the second title, "完成" of equal width; the
// first activeSteps are drawn active. (The identity card step names the
// second "上传职业资格证".)
QWidget *buildProgressBar(
    int activeSteps, const QString &secondTitle = QStringLiteral("上传执业资格证"), QWidget *parent = nullptr);

// A white card with a label and a small picture: the placeholder while no
// photo is chosen, else the local file. A tap calls onTap.
RippleWidget *buildPhotoCard(const QString &label, const std::optional<QString> &localPath,
    std::function<void()> onTap, QWidget *parent = nullptr);

// Lets the user pick one photo and shrinks it on a worker; none when the
// picker was cancelled or the photo could not be read (toasted).
[[nodiscard]] QCoro::Task<std::optional<QString>> pickShrunkPhoto();

} // namespace AuthWidgets
