#pragma once

#include "ui/theme/app_theme.h"

#include <QColor>
#include <QLabel>
#include <QString>
#include <optional>

class QWidget;

// Plain (never rich) text that wraps, in one design size, weight and colour.
QLabel *practiceLabel(const QString &text, double px, int weight, const QColor &color,
                      Qt::Alignment alignment = Qt::AlignLeft, QWidget *parent = nullptr);
// The same in a font role of its own, such as FontRole(13).slanted().
QLabel *practiceLabel(const QString &text, const FontRole &font, const QColor &color,
                      Qt::Alignment alignment = Qt::AlignLeft, QWidget *parent = nullptr);

// A title over a subtitle, both wrapping ("title" and "subtitle"); it lets
// mouse events through to the tile it sits on.
QWidget *practiceTitleBlock(const QString &title, const QString &subtitle, const QWidget *context, QWidget *parent);

// "No audio for this card", centred in the warning colour ("noAudioNote"),
// for a practice card whose audio could not be had; hidden at first.
QLabel *missingAudioNote(const QWidget *context);
// The same, shown while the practice model's audioMissing() holds.
template <class Model>
QLabel *missingAudioNote(const QWidget *context, const Model *model) {
    QLabel *note = missingAudioNote(context);
    const auto follow = [note, model] { note->setVisible(model->audioMissing()); };
    follow();
    QObject::connect(model, &Model::audioMissingChanged, note, follow);
    return note;
}

// A plain-text label with an object name and, when given, a theme font.
QLabel *namedLabel(const QString &name, QWidget *parent, const QString &text = {}, std::optional<FontRole> font = {});
