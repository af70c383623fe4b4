// The calculator's small pictures, drawn here: the arrows and shapes beside the grids and the
// colour scale of the five result rows.
#pragma once

#include <QImage>
#include <QPixmap>

namespace ventaro::lite {

QPixmap WidthIcon();     // a horizontal double-headed arrow
QPixmap HeightIcon();    // a vertical double-headed arrow
QPixmap VelocityIcon();  // an arrow with speed lines
QPixmap WiderIcon();     // a wide, flat rectangle
QPixmap TallerIcon();    // a narrow, tall rectangle
QPixmap RoundIcon();     // a circle
QPixmap WindowIcon();
// 9 x 81 pixels, one band of colour per pixel row: white at both ends, the deepest green
// (31, 255, 31) in rows 34 to 50 beside the middle grid row.
QImage ScaleImage();

}  // namespace ventaro::lite
