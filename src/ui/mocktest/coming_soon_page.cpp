/*
 * Lays out a page with a centred-title app bar, then the skill's icon and a bold line naming the
 * skill. The page fills itself with the theme's page background.
 */
#include "ui/mocktest/coming_soon_page.h"

#include "ui/page/app_bar.h"
#include "ui/shared/glyph_view.h"
#include "ui/shared/practice_label.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/app_theme_colors.h"
#include "ui/theme/widget_palette.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

ComingSoonPage::ComingSoonPage(const QString &skill, Icons::Glyph icon, const QColor &color, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("comingSoonPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new AppBar(skill, true, this);
    bar->setTitleCentered(true);
    layout->addWidget(bar);
    // The stretches of 1 above and 2 below split the free space 1:2, so the icon and line sit a
    // third of the way down it.
    layout->addStretch(1);
    layout->addWidget(new GlyphView(icon, 48, color, true, this), 0, Qt::AlignHCenter);
    layout->addSpacing(16);
    auto *line = namedLabel(QStringLiteral("comingSoonText"), this, skill + QStringLiteral(" tests are coming soon."),
                            FontRole(17, QFont::Bold));
    line->setAlignment(Qt::AlignHCenter);
    line->setWordWrap(true);
    line->setContentsMargins(24, 0, 24, 0);
    // The heading colour is set now and again on every theme change, for as long as the line
    // exists.
    const auto restyle = [line] { setTextColor(line, AppThemeColors(line).headingText()); };
    restyle();
    connect(&AppTheme::instance(), &AppTheme::changed, line, restyle);
    layout->addWidget(line);
    layout->addStretch(2);
}

void ComingSoonPage::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), AppThemeColors(this).pageBg());
}
