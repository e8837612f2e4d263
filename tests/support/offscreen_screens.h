// Gives the offscreen platform screens of chosen sizes, side by side. Call it from a
// static initialiser of the test program: it must run before the QApplication exists.
#pragma once

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSize>
#include <QVector>
#include <unistd.h>

inline bool use_offscreen_screens(const QVector<QSize> &sizes) {
    QJsonArray screens;
    int x = 0;
    for (int i = 0; i < sizes.size(); ++i) {
        screens.append(QJsonObject{{"name", QString("layar%1").arg(i)},
                                   {"x", x},
                                   {"y", 0},
                                   {"width", sizes[i].width()},
                                   {"height", sizes[i].height()},
                                   {"logicalDpi", 96},
                                   {"logicalBaseDpi", 96},
                                   {"dpr", 1}});
        x += sizes[i].width();
    }
    const QJsonObject config{{"windowFrameMargins", false}, {"screens", screens}};
    const QString path = QDir::temp().filePath(QString("offscreen_screens_%1.json").arg(getpid()));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    f.write(QJsonDocument(config).toJson());
    f.close();
    // The platform reads the file while the application starts; it goes at exit.
    struct Remove {
        QString path;
        ~Remove() { QFile::remove(path); }
    };
    static Remove remove{path};
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).toUtf8());
    return true;
}
