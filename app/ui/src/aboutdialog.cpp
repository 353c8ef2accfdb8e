/*
 * Builds the About box: the program icon, bold name, version, build line and the versions of the
 * libraries the program runs with, above a System Info button and OK. The version comes from the
 * application object when one was set, else from the core library's own version string. Every
 * value line is a plain-text label that the user can select with the mouse and copy.
 */
#include "thermavist/app/ui/aboutdialog.h"

#include "thermavist/app/sysinfo.h"
#include "thermavist/app/ui/systemreportdialog.h"
#include "thermavist/core/version.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tv::app::ui {

namespace {

// Prefers the version set on the application object; an empty one falls back to the core library's
// string, converted from UTF-8 with its explicit length.
QString programVersion()
{
    const QString set = QCoreApplication::applicationVersion();
    if (!set.isEmpty())
        return set;
    const auto own = core::version(); // a test or tool that did not describe the application
    return QString::fromUtf8(own.data(), qsizetype(own.size()));
}

// Plain text stops Qt from reading a value that looks like markup as rich text; selection only, so
// the text cannot be edited.
QLabel *selectableLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

AboutDialog::AboutDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("About Thermavist"));

    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_MessageBoxInformation); // a test has no program icon
    auto *iconLabel = new QLabel(this);
    iconLabel->setObjectName(QStringLiteral("icon"));
    iconLabel->setPixmap(icon.pixmap(64, 64));
    iconLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    auto *name =
        new QLabel(QString::fromUtf8(core::kProgramName.data(), qsizetype(core::kProgramName.size())), this);
    QFont big = name->font();
    big.setBold(true);
    // The name is 1.6 times the dialog font, so a 9 pt font gives 14.4 pt.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    name->setFont(big);

    auto *version = selectableLabel(tr("Version %1").arg(programVersion()), this);
    version->setObjectName(QStringLiteral("version"));
    auto *build =
        selectableLabel(tr("Built %1 with compiler %2")
                            .arg(QStringLiteral(__DATE__).simplified(), QStringLiteral(__VERSION__)),
                        this);
    build->setObjectName(QStringLiteral("build"));
    build->setWordWrap(true);

    auto *librariesTitle = new QLabel(tr("Running with:"), this);
    // One library per line, indented 12 pixels under its title.
    auto *libraries = selectableLabel(libraryVersions().join(u'\n'), this);
    libraries->setObjectName(QStringLiteral("libraries"));
    libraries->setContentsMargins(12, 0, 0, 0);

    auto *text = new QVBoxLayout;
    text->setSpacing(4);
    text->addWidget(name);
    text->addWidget(version);
    text->addWidget(build);
    text->addSpacing(8);
    text->addWidget(librariesTitle);
    text->addWidget(libraries);
    text->addStretch(1);

    auto *top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(iconLabel, 0, Qt::AlignTop);
    top->addLayout(text, 1);

    auto *systemInfo = new QPushButton(tr("System Info"), this);
    systemInfo->setObjectName(QStringLiteral("systemInfo"));
    // Without this, a focused System Info button would take Enter; with it, Enter always reaches
    // OK, the default button.
    systemInfo->setAutoDefault(false);
    // The report opens over this dialog, and this dialog stays open beneath it.
    connect(systemInfo, &QPushButton::clicked, this, [this] { SystemReportDialog::showOver(this); });
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(systemInfo);
    buttons->addStretch(1);
    buttons->addWidget(ok);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setMinimumWidth(420);
}

} // namespace tv::app::ui
