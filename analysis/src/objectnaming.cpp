/*
 * Finds unused object names by filling a numbered pattern with 1, 2, 3 and so on until the result
 * is not taken. nextFreeName looks only at objects of the same type, nextFreeNameAny at all
 * objects, and nameInUse tests a single name. Null entries in the list are skipped.
 */
#include "thermavist/analysis/objectnaming.h"

#include "thermavist/analysis/objectdefaults.h"

#include <QString>

#include <unordered_set>

namespace tv::analysis {

namespace {

std::string firstFree(const std::unordered_set<std::string> &taken, const QString &pattern)
{
    const QByteArray format = pattern.toLatin1();
    // The taken set is finite, so the loop ends; objects S1 and S3 make the result S2.
    for (int d = 1;; ++d) {
        std::string name = QString::asprintf(format.constData(), d).toStdString();
        if (!taken.count(name))
            return name;
    }
}

} // namespace

std::string nextFreeName(const ObjectList &objects, int typeCode)
{
    std::unordered_set<std::string> taken;
    for (const auto &o : objects)
        if (o && o->typeCode() == typeCode)
            taken.insert(o->name());
    return firstFree(taken, namePattern(typeCode));
}

std::string nextFreeNameAny(const ObjectList &objects, const char *pattern)
{
    std::unordered_set<std::string> taken;
    for (const auto &o : objects)
        if (o)
            taken.insert(o->name());
    return firstFree(taken, QString::fromLatin1(pattern));
}

bool nameInUse(const ObjectList &objects, const std::string &name)
{
    for (const auto &o : objects)
        if (o && o->name() == name)
            return true;
    return false;
}

} // namespace tv::analysis
