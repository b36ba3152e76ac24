/*
 * Gives widgets their text look, and lets a widget that paints itself carry an accessible role in
 * a dynamic property. setAccessible writes that property; roleFactory reads it when Qt asks for
 * the widget's interface. The role is fixed once an interface is made, so one made earlier with
 * another role is thrown away.
 */
#include "ui/widgets/app_style.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QWidget>

namespace AppStyle {

namespace {
const char roleProperty[] = "chengxiAccessibleRole";

// Null passes the question on, so a widget without the property keeps the interface it would have
// had.
QAccessibleInterface *roleFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    const QVariant role = widget->property(roleProperty);
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}
} // namespace

QFont font(qreal pixelSize, bool bold)
{
    QFont f = QApplication::font();
    // Qt takes whole pixels here: 12.5 becomes 13.
    f.setPixelSize(qRound(pixelSize));
    f.setBold(bold);
    return f;
}

void setTextLook(QWidget *widget, const QColor &color, qreal pixelSize, bool bold)
{
#ifndef NDEBUG
    widget->setProperty(textLookProperty, QVariantList { color, qRound(pixelSize), bold });
#endif
    widget->setFont(font(pixelSize, bold));
    // The roles a style sheet's "color" sets, so that edits and buttons
    // inside follow as they did.
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::ButtonText, QPalette::Text })
        palette.setColor(role, color);
    widget->setPalette(palette);
}

void setTextLook(QWidget *widget, const TextLook &look)
{
    setTextLook(widget, look.color, look.pixelSize, look.bold);
}

QString textStyle(const QColor &color, qreal pixelSize, bool bold)
{
    // Bold opaque white at 13.4 gives "color: #ffffffff; font-size: 13px; font-weight: bold;".
    return QStringLiteral("color: %1; font-size: %2px;%3")
        .arg(color.name(QColor::HexArgb))
        .arg(qRound(pixelSize))
        .arg(bold ? QStringLiteral(" font-weight: bold;") : QString());
}

void setAccessible(QWidget *widget, const QString &name, int role)
{
    // The static's initialiser runs once, so the factory is installed by the first call only.
    static const bool installed = [] {
        QAccessible::installFactory(roleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // The property goes in before the query below, which may make the interface at once and needs
    // to find the role.
    widget->setProperty(roleProperty, role);
    // A view made for the widget before (a name set earlier makes one) lacks the role.
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget); made && made->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    widget->setAccessibleName(name);
}

bool hasAccessibleRole(const QObject *object)
{
    return object->property(roleProperty).isValid();
}

} // namespace AppStyle
