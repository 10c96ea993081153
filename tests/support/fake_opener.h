#pragma once

#include "support/test_files.h"

#include <QFile>
#include <QString>

// Puts a fake xdg-open first on PATH for as long as it lives: a shell script
// that writes the link it gets to a file beside it, then runs `then`.
class FakeOpener {
public:
    FakeOpener(const QString &folder, const QString &then) : m_path(qgetenv("PATH")) {
        const QString script = folder + QStringLiteral("/xdg-open");
        QFile f(script);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write the fake opener");
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/link\"\n%1\n").arg(then).toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("PATH", folder.toUtf8() + ':' + m_path);
        m_link = folder + QStringLiteral("/link");
    }
    ~FakeOpener() { qputenv("PATH", m_path); }
    FakeOpener(const FakeOpener &) = delete;
    FakeOpener &operator=(const FakeOpener &) = delete;
    QString link() const { return QString::fromUtf8(readFile(m_link)); }

private:
    QByteArray m_path;
    QString m_link;
};
