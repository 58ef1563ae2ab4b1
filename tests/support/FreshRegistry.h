#pragma once

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cstdlib>

// Each test starts on a registry file of its own, also when all tests run in one process.
class FreshRegistry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static int n = 0;
        const QString base = QDir::homePath() + QStringLiteral("/registry-test-%1").arg(++n);
        setenv("XDG_CONFIG_HOME", base.toUtf8().constData(), 1);
    }
};
