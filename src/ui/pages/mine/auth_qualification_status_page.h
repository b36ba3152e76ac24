#pragma once

#include <QWidget>

class AuthQualificationModel;
template<typename M> class ProviderWidget;

// The review state of the user's qualification with the data sent for it;
// "变更认证" or "重新认证" leads to the first step again. Loads once.
class AuthQualificationStatusPage final : public QWidget
{
    Q_OBJECT
public:
    explicit AuthQualificationStatusPage(QWidget *parent = nullptr);

    AuthQualificationModel *model() const;

private:
    QWidget *buildBody(AuthQualificationModel *model);
    QWidget *buildAuthStatus(AuthQualificationModel *model);
    QWidget *buildCell(const QString &label, const QString &value, bool divider);
    QWidget *buildFailReason(const QString &reason);
    QWidget *buildSubmit(AuthQualificationModel *model);

    ProviderWidget<AuthQualificationModel> *m_provider;
};
