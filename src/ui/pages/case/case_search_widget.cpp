/*
 * Turns a line edit the caller made into the styled search box and hands its text to the callback
 * when Return is pressed.
 */
#include "ui/pages/case/case_search_widget.h"

#include <QHBoxLayout>
#include <QLineEdit>

CaseSearchWidget::CaseSearchWidget(QLineEdit *controller, QMargins margin, std::optional<QColor> fillColor,
    OnSubmitted onSubmitted, QWidget *parent)
    : QWidget(parent)
    , m_field(controller)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(margin);
    // From here the box is the field's parent and deletes it with itself, so the caller's pointer
    // lasts no longer than the box.
    m_field->setParent(this);
    m_field->setFixedSize(165, 30);
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setPlaceholderText(QStringLiteral("请输入债务人姓名"));
    m_field->setAccessibleName(QStringLiteral("请输入债务人姓名"));
    // Without a fill the box is white; HexArgb below keeps the alpha of a translucent one.
    const QColor fill = fillColor.value_or(QColor(Qt::white));
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: 0.5px solid #4D3C3C43;"
                                          " border-radius: 15px; color: black; font-size: 13px; padding: 0 10px; }")
                               .arg(fill.name(QColor::HexArgb)));
    QPalette palette = m_field->palette();
    palette.setColor(QPalette::PlaceholderText, QColor::fromRgba(0x4D3C3C43));
    m_field->setPalette(palette);
    // An empty text is handed on too, so a cleared box can be submitted.
    connect(m_field, &QLineEdit::returnPressed, this, [this, onSubmitted = std::move(onSubmitted)] {
        if (onSubmitted)
            onSubmitted(m_field->text());
    });
    layout->addWidget(m_field, 0, Qt::AlignCenter);
}

#include "moc_case_search_widget.cpp"
