// Where the program's own pictures are found: window resources and the report bitmaps.
#pragma once

namespace kestrow::art {

// Compiled-in SVG resources (link kestrow_art; load with QSvgRenderer or QIcon).
extern const char* const HomePicture;        // Home tab sketch, 307 x 469 px
extern const char* const ExplanationPicture; // Explanation of Variables diagram, 381 x 485 px
extern const char* const RolloutGlyph;       // roll-out header glyph, 16 x 16 px
extern const char* const ProgramIcon;        // the program's icon, 256 x 256 px

// Report bitmaps baked at build time into the program's folder (target kestrow_pictures).
extern const char* const LoadingBitmapName; // page 2, the loading diagram
extern const char* const DesignBitmapName;  // page 4, the wall with its design dimensions

} // namespace kestrow::art
