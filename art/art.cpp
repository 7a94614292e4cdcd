// Names of the program's own pictures.
#include "art.h"

namespace kestrow::art {

const char* const HomePicture = ":/art/home.svg";
const char* const ExplanationPicture = ":/art/explanation.svg";
const char* const RolloutGlyph = ":/art/rollout.svg";
const char* const ProgramIcon = ":/art/kestrow_icon.svg";

const char* const LoadingBitmapName = "loading.bmp";
const char* const DesignBitmapName = "design_ph.bmp";

} // namespace kestrow::art
