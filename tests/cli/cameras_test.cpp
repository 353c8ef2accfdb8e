// thermavist-cli cameras: the model table and the links of this machine.

#include "cli_runner.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using tv::test::cli;
using tv::test::CliRun;

// Checks the JSON form of the cameras command, which has three arrays: models, choices and links.
TEST(CliCameras, JsonListsModelsChoicesAndLinks)
{
    const CliRun run = cli({"cameras", "--json"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject root = QJsonDocument::fromJson(run.out).object();
    const QJsonArray models = root["models"].toArray();
    ASSERT_EQ(models.size(), 11);
    QJsonObject s3;
    for (const QJsonValue &m : models) {
        // If no model has code S3, s3 stays empty and the checks below fail.
        if (m["code"].toString() == "S3")
            s3 = m.toObject();
    }
    EXPECT_EQ(s3["deviceKind"].toInt(), 11);
    EXPECT_EQ(s3["width"].toInt(), 160);
    EXPECT_EQ(s3["contrast"].toDouble(), 3.0);
    EXPECT_TRUE(s3["folder"].isNull());
    // QA104 is found by its position in the array, at index 5.
    EXPECT_TRUE(models[5]["tableEntries"].isNull()); // QA104: as long as its curve file

    const QJsonArray choices = root["choices"].toArray();
    ASSERT_EQ(choices.size(), 8);
    // Index 7 is the last of the 8 choices; each choice maps a display name to a model code.
    EXPECT_EQ(choices[7]["name"].toString(), "Radiometex V9");
    EXPECT_EQ(choices[7]["model"].toString(), "S3");
    EXPECT_EQ(choices[1]["model"].toString(), "QA102");

    const QJsonArray links = root["links"].toArray();
    ASSERT_EQ(links.size(), 4);
    for (const QJsonValue &link : links) {
        EXPECT_TRUE(link["available"].isBool());
        // On failure the link's kind is printed, to show which link lacks a detail.
        EXPECT_FALSE(link["detail"].toString().isEmpty()) << link["kind"].toString().toStdString();
    }
}

TEST(CliCameras, RefusesUnknownArguments)
{
    const CliRun run = cli({"cameras", "--bogus"});
    // Status 2 is used for argument errors.
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains("unknown argument '--bogus'"));
}

} // namespace
