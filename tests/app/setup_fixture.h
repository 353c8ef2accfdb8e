#pragma once

// An application started in a temporary folder, for the tests of the setup
// sheet's model and its dialog.

#include "thermavist/app/appcore.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace tv::test {

struct SetupFixture {
    QTemporaryDir root;
    app::Folders folders;
    std::unique_ptr<app::AppCore> app;

    SetupFixture()
    {
        folders.application = root.path() + "/app/";
        folders.config = root.path() + "/config/";
        folders.documents = root.path() + "/docs";
        QDir().mkpath(folders.application);
        restart();
    }
    // A new start on the same folders.
    void restart()
    {
        app = std::make_unique<app::AppCore>(folders, true);
        app::StartupOptions options;
        options.registerFileTypes = false;
        options.locale = QLocale::c();
        app->startUp(options);
    }
    QString profile(const char *key) const
    {
        return app->settings().readString(core::Store::Profile, "Setting", key, "<absent>");
    }
};

} // namespace tv::test
