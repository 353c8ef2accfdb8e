#pragma once

// The program's numbered messages. Messages, titles and file filters that
// other parts of the program refer to by number are kept here under that
// number, in English; appString gives them in the language of the interface.

#include <QList>
#include <QString>

namespace tv::core {

// The translation context of the numbered messages.
inline constexpr const char *kStringContext = "Strings";

// The English text of message `id`; nullptr for a number without a message.
const char *sourceString(int id);
// The text in the interface language; empty for a number without a message.
QString appString(int id);
// Every number that has a message, ascending.
QList<int> stringNumbers();

// Message 61227, "Save file  to [%s].", naming `path`: what the user is told
// when a file was written.
QString savedFileMessage(const QString &path);

} // namespace tv::core
