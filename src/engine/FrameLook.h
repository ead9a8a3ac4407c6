#pragma once
// A cheap fingerprint of how a laid-out frame looks, so that a frame that would draw exactly what
// the last presented one drew can skip drawing. It covers everything the renderers read: each
// item's graphic, matrix, rect, opacity and clip, what its kind draws (colour, picture, texture,
// shape, fill, slices, text with its size and fit, line points, live particles), the press look
// and disabled fading of the button above it, the camera's colour and the window around the
// screen. A new field a renderer reads must be added here, or its change is never seen.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/DrawList.h"
#include "engine/GameArea.h"
#include "engine/LookFold.h"

namespace engine {

class Camera;
class Graphic;
class Texture2D;

class FrameLook {
public:
    using Photos = std::vector<std::weak_ptr<const Texture2D>>;
    // The fingerprint of a laid-out frame; the pictures made at run time that it shows go to *photos.
    static std::uint64_t Of(const std::vector<DrawItem>& items, const Camera* camera, const GameArea& area,
                            Photos* photos = nullptr);

    // Folds what the graphic's own kind draws (picture, text, shape, points, live pieces), beyond
    // its colour, place and rect; the pictures made at run time it shows go to *photos.
    static void AddKind(LookFold& fold, const Graphic& graphic, Photos* photos);

    // Whether this frame would look other than the one last marked presented: its fingerprint
    // differs, or a run-time picture that one showed has been freed (a new one may stand at its
    // address).
    bool Differs(const std::vector<DrawItem>& items, const Camera* camera, const GameArea& area);
    void MarkPresented();  // the frame last compared is the one on screen

private:
    std::uint64_t compared = 0, presented = 0;
    Photos comparedPhotos, presentedPhotos;
};

}  // namespace engine
