#pragma once

#include "core/base/observable.h"
#include "core/settings/vocab_language.h"
#include "ui/settings/setting_row.h"
#include "ui/shared/icons.h"

#include <QColor>
#include <QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class AppBar;
class QComboBox;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QTimer;
class SettingsService;
class SettingRow;
class TabOrderList;

// The settings page, pushed over the tab shell. Every control writes its
// setting the moment it changes and follows the stored value; there is no
// save step.
class Setting : public QWidget {
    Q_OBJECT
public:
    explicit Setting(QWidget *parent = nullptr);

    // Pushes a new settings page over the tabs of the window that holds context.
    static void open(const QWidget *context);

    // Page state, readable by tests.
    bool isDarkMode() const { return m_isDarkMode; }
    const QStringList &tabs() const { return m_tabs; }

    // Reads the categories and shows the home tabs in their saved order.
    QCoro::Task<> _loadTabs();
    // Switches the whole app between light and dark and stores the choice.
    void _toggleTheme();
    // Re-arms the idiom reminder when there is an idiom controller.
    static QCoro::Task<> _resyncReminder();

signals:
    void tabsLoaded();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *translationCard();
    QWidget *wordToolsCard();
    QWidget *dictionaryCard();
    QWidget *speakingCard();
    QWidget *remindersCard();
    QWidget *homeTabsCard();
    QWidget *fontCard();
    QWidget *fontSizeCard();
    QWidget *helpCard();
    QWidget *secondsSlider(const QString &title, const QString &description, int maximum, Observable<int> &value,
                           QCoro::Task<> (SettingsService::*setter)(int));
    // How a switch row shows its state: the icon's glyph on and off, its
    // colour while on, and the switch's track colour (the accent when invalid).
    struct SwitchLook {
        Icons::Glyph onGlyph;
        Icons::Glyph offGlyph;
        QColor onColor;
        QColor track;
    };
    SettingRow *switchRow(const QString &title, const QString &subtitle, Observable<bool> &value,
                          std::function<void(bool)> onChange, SwitchLook look);
    void moveTab(int from, int to);
    void restyle();
    // The control the user is changing the text size or font with keeps its
    // place in the window while the page lays itself out again around it.
    void holdInPlace(QWidget *control);
    void keepAnchorInPlace();
    static QCoro::Task<> loadTabsInto(QPointer<Setting> self);
    static QCoro::Task<> changeReminders(bool on);
    static QCoro::Task<> changeReminderHour(int hour);

    bool m_isDarkMode = false;
    SettingsService *m_settings;
    QStringList m_tabs;

    AppBar *m_appBar = nullptr;
    QWidget *m_themeAction = nullptr;
    QWidget *m_body = nullptr;
    QScrollArea *m_scroll = nullptr;
    QPointer<QWidget> m_anchor;
    int m_anchorY = 0; // in the scroll area's viewport
    QTimer *m_anchorRelease = nullptr;
    QStackedWidget *m_tabsStack = nullptr;
    TabOrderList *m_tabList = nullptr;
    // Texts whose colour comes from the theme: restyled on every change.
    LabelTints m_tints;
    void tint(QLabel *label, std::function<QColor(bool dark)> color);
};
