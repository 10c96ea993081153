#pragma once

#include "core/settings/bug_report.h"
#include "ui/settings/setting_row.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QLabel;
class QPlainTextEdit;
class ToggleSwitch;

// The sheet where the user describes a bug and sends it by mail or messenger,
// or copies it. Its state lives while it is open.
class BugReportSheet : public QWidget {
    Q_OBJECT
public:
    explicit BugReportSheet(QWidget *parent = nullptr);

    // Sheet state, readable by tests.
    BugArea area() const { return m_area; }
    void setArea(BugArea area);
    bool attachDetails() const { return m_attach; }
    bool _canSend() const;
    QString _subject() const;
    QString _diagnostics() const;
    QString _buildReport() const;
    // The report as it stands, with the device details of now.
    BugReport currentReport() const;

    QCoro::Task<> _sendByEmail();
    QCoro::Task<> _sendByTelegram();
    QCoro::Task<> _copyReport(QString notice = {});
    void _offerClipboardFallback(const QString &message);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {320, 240}; }

    static inline const QString disabledHint = QStringLiteral("Describe what happened to enable sending.");
    static inline const QString copiedNotice =
        QStringLiteral("Report copied — paste it into an email or a Telegram message.");

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *e) override;

private:
    QWidget *buildHeader();
    QWidget *buildAreaPicker();
    QWidget *buildDiagnosticsCard();
    QLabel *sectionLabel(const QString &text);
    void updateSendState();
    void updateDiagnostics();
    void restyle();
    static QCoro::Task<> sendByEmail(QPointer<BugReportSheet> self);
    static QCoro::Task<> sendByTelegram(QPointer<BugReportSheet> self);
    static QCoro::Task<> copyReport(QPointer<BugReportSheet> self, QString report, QString notice);
    static QString clipboardFallbackNotice(const QString &message);
    // After a send app was asked to open: the sheet closes, or on a failure
    // the report goes to the clipboard with the reason.
    static void finishSend(QPointer<BugReportSheet> self, const QString &report, const QString &failure);

    BugArea m_area = BugArea::other;
    bool m_attach = true;
    QPlainTextEdit *m_what;
    QPlainTextEdit *m_steps;
    QList<QAbstractButton *> m_areaChips;
    QList<QAbstractButton *> m_sendButtons;
    ToggleSwitch *m_attachSwitch = nullptr;
    QWidget *m_diagnosticsBox = nullptr;
    QLabel *m_diagnosticsText = nullptr;
    QLabel *m_versionLabel = nullptr;
    QLabel *m_hint = nullptr;
    // Texts whose colour comes from the theme: restyled on every change.
    LabelTints m_tints;
    void tint(QLabel *label, std::function<QColor(bool dark)> color);
};

// Opens the sheet over the window that holds context; completes when it closes.
QCoro::Task<> showBugReportSheet(const QWidget *context);

// The device details as the report states them now.
DeviceDetails currentDeviceDetails(const QWidget *context);
