#pragma once

#include <QTextBrowser>

class QImage;
class QNetworkAccessManager;

// A help entry's HTML. Pictures come from the service's base address followed
// by the "src" value as written (an absolute http(s) address is used as it
// is), fetched without request headers; links resolve against the base and
// open in the browser only when they are http(s). Nothing is scripted.
class HelpHtmlView final : public QTextBrowser
{
    Q_OBJECT
public:
    // Where pictures come from: a plain request without headers (help), or
    // the app's image cache (news). Only http(s) addresses either way.
    enum class Pictures { plainRequest, imageCache };

    HelpHtmlView(const QString &html, const QString &baseUrl, QWidget *parent = nullptr,
        Pictures pictures = Pictures::plainRequest);

    // Where an "src" value is fetched from.
    static QString imageAddress(const QString &baseUrl, const QString &source);
    // The addresses asked for so far.
    const QStringList &requestedImages() const { return m_requested; }

    // Pictures asked for by a plain request and not answered yet.
    int picturesOnTheWay() const { return m_onTheWay; }

    // Puts a fetched picture in place of its "src".
    void showImage(const QUrl &name, const QImage &image);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    QVariant loadResource(int type, const QUrl &name) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fetch(const QUrl &name, const QString &address);
    void fitHeight();

    QString m_baseUrl;
    QNetworkAccessManager *m_network;
    QStringList m_requested;
    int m_onTheWay = 0;
    Pictures m_pictures;
};
