// The Project Solver toolbar's pictures, drawn here: one per button or toggle, all of the same
// square size, on a transparent ground so that the button's own face shows around them.
#pragma once

#include <QPixmap>

namespace solver_icons {

inline constexpr int kIconSize = 24;  // pixels; the buttons are 400 twips (26.7 px) high

QPixmap ClearModelIcon();      // a blank ruled sheet
QPixmap OpenProjectIcon();     // an open folder
QPixmap SaveProjectIcon();     // a diskette
QPixmap PrintIcon();           // a printer with its sheet
QPixmap OptionsIcon();         // three sliders
QPixmap RigidDuctIcon();       // a thick red segment with square ends
QPixmap FlexibleDuctIcon();    // a blue wave with square ends
QPixmap ConnectionIcon();      // a yellow tee, outlined dark
QPixmap RemoveLastDuctIcon();  // a segment struck out by a red cross
QPixmap DuctLabelsIcon();      // a tag reading "R1"
QPixmap DuctParametersIcon();  // a small two-column form
QPixmap SolveIcon();           // a lightning bolt
QPixmap PressureDropsIcon();
QPixmap
ShowNetworkIcon();  // three joined ducts with their end marks   // a profile falling step by step

}  // namespace solver_icons
