#pragma once

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

extern "C" {
#include <libavutil/log.h>
}

// Media files made once for a whole suite by TSuite::MakeFixtures, which returns why it failed (empty when it did
// not); every test of a suite whose files could not be made fails with that reason.
template <typename TSuite> class TMediaSuiteFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        av_log_set_level(AV_LOG_FATAL); // the broken fixtures would fill the output with decoder complaints
        Folder = std::make_unique<QTemporaryDir>();
        FixtureError = TSuite::MakeFixtures();
    }
    static void TearDownTestSuite() { Folder.reset(); }

    void SetUp() override { ASSERT_TRUE(FixtureError.isEmpty()) << FixtureError.toStdString(); }

    static QString Path(const QString &name) { return Folder->filePath(name); }

    static inline std::unique_ptr<QTemporaryDir> Folder;
    static inline QString FixtureError;
};
