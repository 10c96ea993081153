#pragma once

#include <QColor>
#include <QMargins>
#include <QString>

class PracticeCard;
class QLabel;
class QScrollArea;
class QWidget;

// Pieces the sentence practice screens share.

// The practice card around a setup, card or summary block: padding 20, radius 20.
PracticeCard *cardShell(QWidget *child);

// Plain (never rich) text that wraps, in one design size, weight and colour.
QLabel *practiceLabel(const QString &text, double px, int weight, const QColor &color,
                      Qt::Alignment alignment = Qt::AlignLeft, QWidget *parent = nullptr);

// A title over a subtitle, both wrapping ("title" and "subtitle"); it lets
// mouse events through to the tile it sits on.
QWidget *practiceTitleBlock(const QString &title, const QString &subtitle, const QWidget *context, QWidget *parent);

// A sentence shown for reading: centred, heading colour, larger, semi-bold.
QLabel *sentenceText(const QString &text, const QWidget *context);

// A vertical scroll area around content that is centred and at most
// maxWidth wide (the practice gutter), with padding inside that width.
QScrollArea *practiceScroll(QWidget *content, QMargins padding, int maxWidth = 800);

// The same centring without scrolling, for bars pinned below a scroll area.
QWidget *practiceColumn(QWidget *content, QMargins padding, int maxWidth = 800);
