#pragma once

// Widget tests: finding a dialog's parts by object name, and pictures of a
// window for a person to look at.

#include <QString>
#include <QWidget>
#include <QtTest>

namespace tv::test {

// The child of that type and object name; a missing one ends the test run,
// since every step after it would only crash.
template <typename T> T *child(QWidget *parent, const char *name)
{
    T *found = parent->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no child \"%s\"", name);
    return found;
}

// Shown and saved to `path` only when TV_SAVE_SHOTS is set, so that the
// ordinary test run writes nothing.
inline void saveShot(QWidget &widget, const QString &path)
{
    if (!qEnvironmentVariableIsSet("TV_SAVE_SHOTS"))
        return;
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget) || !widget.grab().save(path))
        qWarning("could not save a picture of the window to %s", qPrintable(path));
}

} // namespace tv::test
