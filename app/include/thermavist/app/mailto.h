#pragma once

#include <QList>
#include <QString>
#include <QUrl>

namespace tv::app {

// A mail handed to the user's mail program. A mailto link cannot carry files,
// so attachments are listed in the body for the user to attach.
struct MailMessage {
    QString recipientAddress;
    QString recipientName;
    QString subject;
    QString body;
    struct Attachment {
        QString path;
        QString title;
    };
    QList<Attachment> attachments;
};

// The address and name feedback and bug reports go to.
inline constexpr const char *kFeedbackAddress = "feedback@thermavist.org";
inline constexpr const char *kFeedbackName = "Thermavist";
inline constexpr const char *kFeedbackSubject = "Feedback";    // string 163
inline constexpr const char *kBugReportSubject = "Bug Report"; // string 164

// A mailto: link (RFC 6068): address in the path, subject and body percent-encoded,
// line breaks as CR LF.
QUrl mailtoUrl(const MailMessage &message);

MailMessage feedbackMail();
// Attachments only for the fields that are not empty, system information first.
MailMessage bugReportMail(const QString &systemInfoFile, const QString &pictureFile);

} // namespace tv::app
