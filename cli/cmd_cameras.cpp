// thermavist-cli cameras: the camera models the program can open, the names
// the device selection offers, and which kinds of link can open on this machine.

#include "commands.h"

#include "thermavist/video/cameramodels.h"
#include "thermavist/video/links.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <map>
#include <string>

namespace tv::cli {

namespace {

using video::CameraLinkKind;
using video::LinkKind;

// The length is passed explicitly because a string_view need not end in a null character.
QString text(std::string_view s)
{
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

// The links a model's frames and commands travel over.
std::vector<LinkKind> linksOf(const video::CameraModel &model)
{
    // Network models use two links, UDP and stream, and canOpen needs every link in the list to be
    // available.
    switch (model.link) {
    case CameraLinkKind::Ieee1394: return {LinkKind::Ieee1394};
    case CameraLinkKind::Usb: return {LinkKind::Usb};
    case CameraLinkKind::Network: return {LinkKind::Udp, LinkKind::Stream};
    }
    // For a link value outside the cases the list is empty, and canOpen then reports true because
    // its loop finds nothing unavailable.
    return {};
}

QString linkText(const video::CameraModel &model)
{
    switch (model.link) {
    case CameraLinkKind::Ieee1394:
        // Produces text such as "IEEE 1394 (N)", with " + serial" added for models that have
        // serial control.
        return QStringLiteral("IEEE 1394 (%1)").arg(model.isoParameter) +
               (model.serialControl ? QStringLiteral(" + serial") : QString());
    case CameraLinkKind::Usb: return QStringLiteral("USB %1").arg(text(model.linkName));
    case CameraLinkKind::Network: return QStringLiteral("UDP + stream");
    }
    return {};
}

QString tableText(const video::CameraModel &model)
{
    // Zero entries means the table comes from a curve file. Otherwise the count is shown, for
    // example "4096 (camera)" when the camera sends the table.
    if (model.tableEntries == 0)
        return QStringLiteral("curve file");
    return QString::number(model.tableEntries) +
           (model.tableFromCamera ? QStringLiteral(" (camera)") : QString());
}

constexpr const char *kUsage = R"(Usage: thermavist-cli cameras [--json]

The camera models a live window can open: model code, family number, link,
frame size, model folder, temperature-table entries and contrast; the names the
device selection offers and the model each opens; and which kinds of link can
open on this machine.
)";

} // namespace

int runCameras(const std::vector<std::string> &args)
{
    bool json = false;
    // Arguments are checked in order: -h returns 0 before any later argument is looked at, and the
    // first unknown one ends the command with 2 and the usage text.
    for (const std::string &arg : args) {
        if (arg == "--json") {
            json = true;
        } else if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            std::fprintf(stderr, "thermavist-cli cameras: unknown argument '%s'\n\n%s", arg.c_str(), kUsage);
            return 2;
        }
    }

    // Each of the four kinds is queried once. Both listings walk this map in LinkKind order, not
    // in the order the kinds are queried.
    std::map<LinkKind, video::LinkAvailability> links;
    for (const LinkKind kind : {LinkKind::Usb, LinkKind::Ieee1394, LinkKind::Udp, LinkKind::Stream})
        links[kind] = video::linkAvailability(kind);
    const auto canOpen = [&](const video::CameraModel &model) {
        for (const LinkKind kind : linksOf(model)) {
            // operator[] only reads here, since every kind that linksOf can return was filled in
            // above.
            if (!links[kind].available)
                return false;
        }
        return true;
    };

    if (json) {
        QJsonArray models;
        for (const video::CameraModel &model : video::cameraModels()) {
            // A missing folder, a zero table size or a contrast that is not positive becomes JSON
            // null, not an empty or zero value.
            QJsonObject m{{"code", text(model.code)},
                          {"deviceKind", model.deviceKind},
                          {"link", linkText(model)},
                          {"width", model.width},
                          {"height", model.height},
                          {"folder", model.folder.empty() ? QJsonValue() : QJsonValue(text(model.folder))},
                          {"tableEntries", model.tableEntries == 0 ? QJsonValue() : model.tableEntries},
                          {"tableFromCamera", model.tableFromCamera},
                          {"contrast", model.contrast > 0 ? QJsonValue(model.contrast) : QJsonValue()},
                          {"serialControl", model.serialControl},
                          {"linkAvailable", canOpen(model)}};
            models.append(m);
        }
        QJsonArray choices;
        for (const QString &name : video::deviceChoices())
            choices.append(QJsonObject{{"name", name}, {"model", video::modelCodeForChoice(name)}});
        QJsonArray kinds;
        for (const auto &[kind, availability] : links)
            kinds.append(QJsonObject{{"kind", video::linkKindName(kind)},
                                     {"available", availability.available},
                                     {"detail", availability.detail}});
        const QJsonObject root{{"models", models}, {"choices", choices}, {"links", kinds}};
        std::fputs(QJsonDocument(root).toJson(QJsonDocument::Indented).constData(), stdout);
        return 0;
    }

    // The header's column widths match the row format below, so the columns line up.
    std::printf("%-6s %4s  %-26s %-9s %-7s %-16s %-8s %s\n", "Model", "Kind", "Link", "Size", "Folder",
                "Table", "Contrast", "Link here");
    for (const video::CameraModel &model : video::cameraModels()) {
        const QString size = QStringLiteral("%1x%2").arg(model.width).arg(model.height);
        // Contrast is shown with one decimal, or "-" when it is not positive.
        const QString contrast =
            model.contrast > 0 ? QString::number(model.contrast, 'f', 1) : QStringLiteral("-");
        // The temporary std::string and qPrintable buffers last until the end of the full
        // expression, so they stay valid while printf reads them.
        std::printf("%-6s %4d  %-26s %-9s %-7s %-16s %-8s %s\n", std::string(model.code).c_str(),
                    model.deviceKind, qPrintable(linkText(model)), qPrintable(size),
                    model.folder.empty() ? "-" : std::string(model.folder).c_str(),
                    qPrintable(tableText(model)), qPrintable(contrast), canOpen(model) ? "yes" : "no");
    }
    std::printf("\nDevice selection:\n");
    // Each name the device selection offers is printed with the model code it opens.
    for (const QString &name : video::deviceChoices())
        std::printf("  %-16s -> %s\n", qPrintable(name), qPrintable(video::modelCodeForChoice(name)));
    std::printf("\nLinks on this machine:\n");
    for (const auto &[kind, availability] : links)
        std::printf("  %-10s %-14s %s\n", qPrintable(video::linkKindName(kind)),
                    availability.available ? "available" : "not available", qPrintable(availability.detail));
    return 0;
}

} // namespace tv::cli
