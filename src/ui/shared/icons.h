/*
 * Declares the icon glyphs as code points of the Material Icons font, plus three entry points.
 * available reports whether the font could be loaded, paint draws one glyph directly with a
 * painter, and icon wraps it in a cached QIcon.
 */
#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

class QPainter;
class QRectF;

// Material icon glyphs from the system's Material Icons font (Debian package
// fonts-material-design-icons-iconfont). The font only has filled glyphs;
// the outlined form is drawn by stroking the glyph's contour.
namespace Icons {
// Each value is the character paint draws from the font, so a new glyph needs its code point in
// that font; paint draws nothing when the loaded font file has no single glyph for it.
enum Glyph : char16_t {
    FormatQuote = 0xe244,
    AutoStories = 0xe666,
    Psychology = 0xea4a,
    Assignment = 0xe85d,
    MenuBook = 0xea19,
    AutoAwesome = 0xe65f,
    CheckCircle = 0xe86c,
    Cancel = 0xe5c9,
    Close = 0xe5cd,
    ArrowBack = 0xe5c4,
    Settings = 0xe8b8,
    Bolt = 0xea0b,
    Lightbulb = 0xe0f0,
    Translate = 0xe8e2,
    Quiz = 0xf04c,
    School = 0xe80c,
    Star = 0xe838,
    Info = 0xe88e,
    Warning = 0xe002,
    Error = 0xe000,
    PlayArrow = 0xe037,
    Pause = 0xe034,
    Replay = 0xe042,
    ArrowForward = 0xe5c8,
    Done = 0xe876,
    DoneAll = 0xe877,
    Favorite = 0xe87d,
    Search = 0xe8b6,
    PlayCircle = 0xe038,
    PauseCircle = 0xe035,
    MusicNote = 0xe405,
    Headphones = 0xf01f,
    FavoriteBorder = 0xe87e,
    Help = 0xe887,
    Menu = 0xe5d2,
    Shuffle = 0xe043,
    Hearing = 0xe023,
    Edit = 0xe3c9,
    Checklist = 0xe6b1,
    LowPriority = 0xe16d,
    Keyboard = 0xe312,
    Mic = 0xe029,
    NotificationsActive = 0xe7f7,
    Bedtime = 0xef44,
    ChevronRight = 0xe5cc,
    VolumeUp = 0xe050,
    Visibility = 0xe8f4,
    EmojiEvents = 0xea23,
    Refresh = 0xe5d5,
    RadioChecked = 0xe837,
    RadioUnchecked = 0xe836,
    Grading = 0xea4f,
    CheckCircleOutline = 0xe92d,
    FastRewind = 0xe020,
    FastForward = 0xe01f,
    ContentCut = 0xe14e,
    RestartAlt = 0xf053,
    Repeat = 0xe040,
    Stop = 0xe047,
    Remove = 0xe15b,
    Add = 0xe145,
    Tune = 0xe429,
    RateReview = 0xe560,
    NoteAdd = 0xe89c,
    Book = 0xe865,
    ContentCopy = 0xe14d,
    HelpOutline = 0xe8fd,
    NightlightRound = 0xef5e,
    SkipNext = 0xe044,
    Speed = 0xe9e4,
    MoreHoriz = 0xe5d3,
    FitnessCenter = 0xeb43,
    Delete = 0xe872,
    Link = 0xe157,
    Save = 0xe161,
};

// Loads the font on first use, from the file or else the font database, and keeps that answer for
// the rest of the process.
bool available();
// Draws the glyph centred in rect at the rect's height.
void paint(QPainter &p, const QRectF &rect, Glyph glyph, const QColor &color, bool outlined = false);
// Cached per glyph, colour, size and outline flag, with pixmaps drawn at one and two times the
// size for high density screens.
QIcon icon(Glyph glyph, const QColor &color, int size = 24, bool outlined = false);
} // namespace Icons
