#pragma once

// The sizes a caller gives a chart figure (the task card: 280, 200, 550; the
// full-page viewer: 280, 320, 820).
struct FigureSizes {
    double minChartWidth = 280;
    double pieSize = 200;
    double lineMaxWidth = 550;
};
