/*
 * Builds mailto links for feedback and bug reports. Files to attach are listed as text lines at
 * the end of the body, and mailtoUrl percent-encodes the address, subject and body into one
 * strictly parsed QUrl.
 */
#include "thermavist/app/mailto.h"

#include <QFileInfo>

namespace tv::app {

namespace {

QByteArray encode(const QString &text)
{
    // Unreserved characters stay; everything else, '&', '=', '+', '#', '%'
    // and line breaks included, is percent-encoded.
    return QUrl::toPercentEncoding(text);
}

// Turns every line break into CRLF, so "a\rb\nc" becomes "a\r\nb\r\nc". Existing CRLF pairs are
// folded to LF first so they are not doubled.
QString crlf(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

} // namespace

QUrl mailtoUrl(const MailMessage &message)
{
    QString body = message.body;
    if (!message.attachments.isEmpty()) {
        // A newline is added only when the body lacks one, so the attachment list starts on its
        // own line.
        if (!body.isEmpty() && !body.endsWith(u'\n'))
            body += u'\n';
        body += QStringLiteral("Please attach these files:\n");
        for (const auto &attachment : message.attachments)
            body += attachment.title + QStringLiteral(": ") + attachment.path + u'\n';
    }
    // The address keeps '@'; other specials of an address are encoded.
    QByteArray link = "mailto:" + QUrl::toPercentEncoding(message.recipientAddress, "@");
    QByteArray query;
    if (!message.subject.isEmpty())
        query += "subject=" + encode(message.subject);
    if (!body.isEmpty())
        query += (query.isEmpty() ? "" : "&") + QByteArray("body=") + encode(crlf(body));
    if (!query.isEmpty())
        link += '?' + query;
    return QUrl::fromEncoded(link, QUrl::StrictMode);
}

MailMessage feedbackMail()
{
    MailMessage mail;
    mail.recipientAddress = QString::fromLatin1(kFeedbackAddress);
    mail.recipientName = QString::fromLatin1(kFeedbackName);
    mail.subject = QString::fromLatin1(kFeedbackSubject);
    return mail;
}

MailMessage bugReportMail(const QString &systemInfoFile, const QString &pictureFile)
{
    MailMessage mail = feedbackMail();
    mail.subject = QString::fromLatin1(kBugReportSubject);
    // Empty paths are skipped, so a report without a picture lists only the system information
    // file.
    for (const QString &path : {systemInfoFile, pictureFile})
        if (!path.isEmpty())
            mail.attachments.append({path, QFileInfo(path).fileName()});
    return mail;
}

} // namespace tv::app
