// Turns the outline of a path into a fillable shape of a given width: round caps and joins,
// so strokes look like felt-pen lines. The result is a union of pieces that share one winding
// direction; fill it to draw the stroke.
#pragma once

#include "scenes/assets/Path.h"

namespace scenes::assets {

// width is in path units; open contours get round caps, closed ones go all the way round.
Path StrokeOutline(const Path& path, float width);

}  // namespace scenes::assets
