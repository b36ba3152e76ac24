/*
 * Builds a white strip around one rounded line edit and wires its Return key to the caller's
 * callback. All the work is done in the constructor; afterwards the text lives in the line edit
 * alone.
 */
#include "ui/widgets/common_search_view.h"

#include "ui/widgets/app_style.h"
#include "ui/widgets/input_filters.h"
#include "ui/widgets/svg_icon.h"

#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPalette>

CommonSearchView::CommonSearchView(std::function<void(const QString &)> onSubmit, const QString &hint, QWidget *parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
{
    // A plain QWidget paints no background of its own accord: the fill must be on for the white
    // Window colour to show.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 8);
    layout->addWidget(m_edit);

    m_edit->setFixedHeight(34);
    m_edit->setPlaceholderText(hint);
    m_edit->setAccessibleName(hint);
    m_edit->setFont(AppStyle::font(13));
    m_edit->setInputMethodHints(getTextInputType(std::nullopt));
    // The focus border takes the palette's link colour, written alpha first (#AARRGGBB) as style
    // sheets read it.
    const QString accent = palette().color(QPalette::Link).name(QColor::HexArgb);
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { background: #FFF7F7F7; color: black; border: 0.5px solid "
                                         "transparent; border-radius: 16px; padding: 0px; }"
                                         "QLineEdit:focus { border: 1px solid %1; }")
                              .arg(accent));
    // The style sheet names only the text colour, so the placeholder's goes in through the
    // palette, starting from the field's present one to keep its other roles.
    pal = m_edit->palette();
    pal.setColor(QPalette::PlaceholderText, AppStyle::hint);
    m_edit->setPalette(pal);
    QIcon icon(svgIcon(QStringLiteral(":/assets/images/icon_search.svg"), QSize(24, 24), AppStyle::argb(0x1A000000),
        devicePixelRatioF()));
    m_edit->addAction(icon, QLineEdit::LeadingPosition);
    applyInputFormatters(m_edit, getTextInputFormatters(std::nullopt));
    // The text is handed over untrimmed; with no callback Return does nothing.
    connect(m_edit, &QLineEdit::returnPressed, this, [this, onSubmit = std::move(onSubmit)] {
        if (onSubmit)
            onSubmit(m_edit->text());
    });
}

#include "moc_common_search_view.cpp"
