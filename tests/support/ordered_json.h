#pragma once

// A JSON reader that keeps object members in file order, duplicates included; Qt's own JSON
// objects sort their keys and keep only the last of two equal keys, which hides both faults.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

struct OrderedJson {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    bool integral = false; // a number written without fraction or exponent
    QString text;
    std::vector<OrderedJson> items;
    std::vector<std::pair<QString, OrderedJson>> members;

    bool isString() const { return kind == Kind::String; }
    bool isArray() const { return kind == Kind::Array; }
    bool isObject() const { return kind == Kind::Object; }
    QStringList keys() const;
    // The first member with this key, or nullptr.
    const OrderedJson *member(const QString &key) const;
};

// Parses UTF-8 JSON text; on failure returns nothing and describes the fault in *error.
std::optional<OrderedJson> parseOrderedJson(const QByteArray &utf8, QString *error);
