// The Project Solver toolbar's pictures, drawn here: one per button or toggle, all of the same
// square size, on a transparent ground so that the button's own face shows around them.
#pragma once

#include <QPixmap>

namespace ventaro::solver {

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
QPixmap PressureDropsIcon();   // a profile falling step by step
QPixmap ShowNetworkIcon();     // three joined ducts with their end marks
QPixmap PlaceFanIcon();        // the fan's mark: a magenta diamond with a cross, on a duct's end
QPixmap SumFlowsIcon();        // a sum sign over branches joining into a trunk
QPixmap SystemAnalysisIcon();  // a tree of runs beside a small table
QPixmap EditAgainIcon();       // a pencil over a ruled sheet
QPixmap UndoIcon();            // an arrow curving back to the left
QPixmap RedoIcon();            // the same arrow curving on to the right

}  // namespace ventaro::solver
