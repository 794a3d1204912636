/*
 * Answers every face-dependent question from one of two fixed trait tables, and reads or records
 * the face in the settings; the desktop table turns every trait on, Classic's none.
 */
#include "ui/face.h"

namespace mozaran {

const FaceTraits &faceTraits(Face face)
{
    static const FaceTraits desktop{true, true, true, true, true, true, true, true, true, true, true, true, true, true};
    static const FaceTraits classic{false, false, false, false, false, false, false,
                                    false, false, false, false, false, false, false};
    return face == Face::Classic ? classic : desktop;
}

// Any nonzero Classic value counts as Classic.
Face faceOf(const Settings &settings) { return settings.Classic != 0 ? Face::Classic : Face::Desktop; }

void keepFace(Face face, Settings &settings) { settings.Classic = face == Face::Classic ? 1 : 0; }

} // namespace mozaran
