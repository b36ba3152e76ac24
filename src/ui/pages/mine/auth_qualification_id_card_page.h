#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class AuthQualificationModel;
class MyButton;
class QVBoxLayout;
class RippleWidget;

// Qualification step 1: a photo of each side of the identity card, shrunk
// before upload; "下一步" uploads both and replaces this panel with step 2.
class AuthQualificationIdCardPage final : public QWidget
{
    Q_OBJECT
public:
    explicit AuthQualificationIdCardPage(QWidget *parent = nullptr);
    ~AuthQualificationIdCardPage() override;

    AuthQualificationModel *model() const { return m_model; }
    RippleWidget *idCard(bool isFront) const { return isFront ? m_front : m_back; }
    MyButton *nextButton() const { return m_next; }
    const std::optional<QString> &imagePath(bool isFront) const { return isFront ? m_frontImagePath : m_backImagePath; }

    [[nodiscard]] QCoro::Task<void> chooseIdCard(bool isFront);
    // Does nothing while its upload runs.
    [[nodiscard]] QCoro::Task<void> submit();

private:
    void buildIdCards();

    AuthQualificationModel *m_model;
    QVBoxLayout *m_cards;
    RippleWidget *m_front = nullptr;
    RippleWidget *m_back = nullptr;
    MyButton *m_next;
    std::optional<QString> m_frontImagePath;
    std::optional<QString> m_backImagePath;
};
