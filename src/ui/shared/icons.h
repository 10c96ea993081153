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
    WbSunny = 0xe430,
    Nightlight = 0xef5e,
    Highlight = 0xe25f,
    Book = 0xe865,
    Mic = 0xe029,
    Timer = 0xe425,
    TouchApp = 0xe913,
    NotificationsActive = 0xe7f7,
    Alarm = 0xe855,
    AccessTime = 0xe192,
    Tab = 0xe8d8,
    FontDownload = 0xe167,
    TextFields = 0xe262,
    SupportAgent = 0xf0e2,
    BugReport = 0xe868,
    ChevronRight = 0xe5cc,
    DeveloperMode = 0xe1b0,
    VisibilityOff = 0xe8f5,
    List = 0xe896,
    LabelOutline = 0xe893,
    DragHandle = 0xe25d,
    InfoOutline = 0xe88f,
    Mail = 0xe158,
    Send = 0xe163,
    ContentCopy = 0xe14d,
};

bool available();
// Draws the glyph centred in rect at the rect's height.
void paint(QPainter &p, const QRectF &rect, Glyph glyph, const QColor &color, bool outlined = false);
QIcon icon(Glyph glyph, const QColor &color, int size = 24, bool outlined = false);
} // namespace Icons
