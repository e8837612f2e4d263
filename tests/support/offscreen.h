// Helpers for widget tests under the offscreen platform.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Points HOME and the working directory at a fresh temporary folder for one test,
// restoring both afterwards.
class TempHome {
public:
    TempHome() : old_home_(qEnvironmentVariable("HOME")), old_cwd_(QDir::currentPath()) {
        qputenv("HOME", dir_.path().toUtf8());
        QDir::setCurrent(dir_.path());
    }
    ~TempHome() {
        QDir::setCurrent(old_cwd_);
        qputenv("HOME", old_home_.toUtf8());
    }
    QString path() const { return dir_.path(); }
    QString file(const QString &name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QString old_home_, old_cwd_;
};

// Whole content of a file in the home folder ("<missing>" when there is none), and
// writing one there.
inline QByteArray home_file(const QString &name) {
    QFile f(QDir::home().filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
inline void write_home_file(const QString &name, const QByteArray &content) {
    QFile f(QDir::home().filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// Fixture for widget tests: each test gets its own home folder.
class WidgetTest : public ::testing::Test {
protected:
    TempHome home;
};
