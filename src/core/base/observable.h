#pragma once

#include <QObject>
#include <memory>
#include <utility>

// Emits changed() whenever the observable it belongs to gets a new value.
class ChangeNotifier : public QObject {
    Q_OBJECT
signals:
    void changed();
};

// A value that views can watch: set() stores and notifies when the value differs.
template <typename T>
class Observable {
public:
    Observable() : m_notifier(std::make_unique<ChangeNotifier>()) {}
    explicit Observable(T initial)
        : m_value(std::move(initial)), m_notifier(std::make_unique<ChangeNotifier>()) {}

    const T &get() const { return m_value; }
    const T &operator()() const { return m_value; }

    void set(T value) {
        if constexpr (requires(const T &a, const T &b) { a == b; }) {
            if (m_value == value)
                return;
        }
        m_value = std::move(value);
        emit m_notifier->changed();
    }

    // Always notify, for values changed in place.
    void touch() { emit m_notifier->changed(); }

    template <typename F>
    QMetaObject::Connection onChanged(const QObject *context, F &&f) const {
        return QObject::connect(m_notifier.get(), &ChangeNotifier::changed, context,
                                std::forward<F>(f));
    }

    ChangeNotifier *notifier() const { return m_notifier.get(); }

private:
    T m_value{};
    std::unique_ptr<ChangeNotifier> m_notifier;
};
