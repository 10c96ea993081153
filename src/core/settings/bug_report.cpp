/*
 * Builds the plain-text bug report from the user's fields and the device details, then wraps it in
 * mail and messenger links. report() feeds every link. Messenger links first pass the report
 * through cutForMessenger, and every query value goes through encodeComponent before QUrl parses
 * the result strictly.
 */
#include "core/settings/bug_report.h"

namespace {
// Only the diagnostics block uses this; subject() shows empty version values as empty.
QString orUnknown(const QString &value) { return value.isEmpty() ? QStringLiteral("unknown") : value; }
} // namespace

bool BugReport::canSend() const { return !description.trimmed().isEmpty(); }

QString BugReport::subject() const {
    return QStringLiteral("Bug report — Quillet %1 (build %2) — %3")
        .arg(device.appVersion, device.buildNumber, area.label());
}

QString BugReport::diagnostics(const DeviceDetails &device) {
    // The text-scale line keeps its literal percent sign after the number, so 115 gives "Text
    // scale: 115%".
    const QStringList lines = {
        QStringLiteral("App version: %1 (build %2)").arg(orUnknown(device.appVersion), orUnknown(device.buildNumber)),
        QStringLiteral("Platform: %1 %2").arg(device.platform, device.osVersion),
        QStringLiteral("Locale: ") + device.locale,
        QStringLiteral("Theme: ") + (device.darkTheme ? QStringLiteral("dark") : QStringLiteral("light")),
        QStringLiteral("Text scale: %1%").arg(device.textScalePercent),
    };
    return lines.join(QLatin1Char('\n'));
}

QString BugReport::report() const {
    QString out;
    // Every line gets a break, including the last diagnostics line, which diagnostics() leaves
    // without one.
    const auto line = [&out](const QString &text) { out += text + QLatin1Char('\n'); };
    line(QStringLiteral("Bug report — Quillet"));
    line(QString());
    line(QStringLiteral("Where: ") + area.label());
    line(QString());
    line(QStringLiteral("What happened:"));
    const QString what = description.trimmed();
    // A blank description still yields a report, marked as not described.
    line(what.isEmpty() ? QStringLiteral("(not described)") : what);
    const QString stepsText = steps.trimmed();
    if (!stepsText.isEmpty()) {
        line(QString());
        line(QStringLiteral("Steps to reproduce:"));
        line(stepsText);
    }
    if (attachDetails) {
        line(QString());
        line(QStringLiteral("— Device details —"));
        line(diagnostics());
    }
    return out;
}

QString BugReport::cutForMessenger(const QString &report) {
    if (report.size() <= messengerLimit)
        return report;
    // The limit counts only the report. The note comes after it, so a cut link text is longer than
    // messengerLimit.
    qsizetype keep = messengerLimit;
    // Half a character would turn into a replacement mark in the message.
    if (report.at(keep - 1).isHighSurrogate())
        --keep;
    return report.left(keep) + QLatin1Char('\n') + trimmedNote;
}

QByteArray BugReport::encodeComponent(const QString &text) { return text.toUtf8().toPercentEncoding(); }

QUrl BugReport::mailLink() const {
    const QByteArray link = "mailto:" + mailAddress.toUtf8() + "?subject=" + encodeComponent(subject()) +
                            "&body=" + encodeComponent(report());
    // The address and the handle go in unencoded, so they must hold only characters that are valid
    // in those places.
    return QUrl::fromEncoded(link, QUrl::StrictMode);
}

QUrl BugReport::messengerAppLink() const {
    const QByteArray link = "tg://resolve?domain=" + messengerHandle.toUtf8() +
                            "&text=" + encodeComponent(cutForMessenger(report()));
    return QUrl::fromEncoded(link, QUrl::StrictMode);
}

QUrl BugReport::messengerWebLink() const {
    const QByteArray link = messengerWeb.toUtf8() + '/' + messengerHandle.toUtf8() +
                            "?text=" + encodeComponent(cutForMessenger(report()));
    return QUrl::fromEncoded(link, QUrl::StrictMode);
}
