#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Reads produced PDF files back with poppler-utils.
namespace PdfTools {
// What a tool printed; a text in angle brackets when it failed.
inline QString run(const QString &tool, const QStringList &args) {
    QProcess process;
    process.start(tool, args);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(tool, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString info(const QString &path) { return run(QStringLiteral("pdfinfo"), {path}); }

// 0 when the file cannot be read.
inline int pages(const QString &path) {
    static const QRegularExpression re(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption);
    return re.match(info(path)).captured(1).toInt();
}

// The text of one page (from 1), laid out as printed.
inline QString pageText(const QString &path, int page) {
    const QString n = QString::number(page);
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"), n, QStringLiteral("-l"), n, QStringLiteral("-layout"), path, QStringLiteral("-")});
}

// The page (from 1) whose text holds needle; 0 when none does.
inline int pageHolding(const QString &path, const QString &needle) {
    for (int p = 1, count = pages(path); p <= count; ++p)
        if (pageText(path, p).contains(needle))
            return p;
    return 0;
}
} // namespace PdfTools
