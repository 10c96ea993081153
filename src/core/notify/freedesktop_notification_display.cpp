#include "core/notify/freedesktop_notification_display.h"

#include "core/base/errors.h"

#include <QCoroSignal>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>

namespace {
// Early signals kept at most: a busy or misbehaving service cannot grow them.
constexpr qsizetype kMaxEarly = 32;

void rememberEarly(QSet<uint> &early, uint serverId) {
    if (early.size() < kMaxEarly)
        early.insert(serverId);
}
} // namespace

FreedesktopNotificationDisplay::FreedesktopNotificationDisplay(QDBusConnection bus) : m_bus(std::move(bus)) {
    if (!m_bus.isConnected())
        return;
    // Naming the service makes the bus deliver these only from its owner.
    m_bus.connect(service, path, service, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(service, path, service, QStringLiteral("NotificationClosed"), this,
                  SLOT(onClosed(uint, uint)));
}

QCoro::Task<> FreedesktopNotificationDisplay::show(qint64 id, QString title, QString body) {
    if (!m_bus.isConnected()) {
        const QString reason = m_bus.lastError().message();
        throw AppError(reason.isEmpty() ? QStringLiteral("no D-Bus session bus")
                                        : QStringLiteral("no D-Bus session bus: ") + reason);
    }
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, service, QStringLiteral("Notify"));
    // The "default" action is what a click on the notification itself invokes.
    call << QStringLiteral("Quillet") << uint(0) << QStringLiteral("quillet") << title << body
         << QStringList{QStringLiteral("default"), QStringLiteral("Open Quillet")}
         << QVariantMap{{QStringLiteral("desktop-entry"), QStringLiteral("quillet")}} << int(-1);

    QPointer<FreedesktopNotificationDisplay> self(this);
    // Owned here, not by the display, so that it outlives a display destroyed mid-call.
    auto watcher = std::make_unique<QDBusPendingCallWatcher>(m_bus.asyncCall(call, callTimeoutMs));
    co_await qCoro(watcher.get(), &QDBusPendingCallWatcher::finished);
    QDBusPendingReply<uint> reply = *watcher;
    if (reply.isError())
        throw AppError(reply.error().name() + QStringLiteral(": ") + reply.error().message());
    if (!self)
        co_return;
    const uint serverId = reply.value();
    // One closed already is not kept; a click that came first still counts.
    if (!self->m_earlyClosed.remove(serverId))
        self->m_shown.insert(serverId, id);
    if (self->m_earlyActivated.remove(serverId))
        emit self->activated(id);
}

void FreedesktopNotificationDisplay::onActionInvoked(uint serverId, const QString &actionKey) {
    if (actionKey != QLatin1String("default"))
        return;
    auto it = m_shown.constFind(serverId);
    if (it == m_shown.constEnd())
        rememberEarly(m_earlyActivated, serverId);
    else
        emit activated(*it);
}

void FreedesktopNotificationDisplay::onClosed(uint serverId, uint) {
    if (!m_shown.remove(serverId))
        rememberEarly(m_earlyClosed, serverId);
}
