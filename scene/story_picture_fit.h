#pragma once
// Keeps the opening's story picture in its own proportions on any screen: the picture is fitted to the
// screen's width (the design's 640 x 1136), and on a taller screen the bands above and below it show the
// picture's own edge colours ("<picture>_top", "<picture>_bottom"), in the picture's colour, so the
// curtain's fades cover the whole screen as before. Runs every frame: the opening changes the picture and
// its colour as it goes, and a resized window is followed at once.

#include "platform/scene.h"

namespace gacha {

class Picture;

class StoryPictureFit : public Behaviour {
 public:
  Ref<Picture> story;          ///< the opening's picture (its sprite and colour lead)
  Ref<Picture> above, below;   ///< the bands
  float pictureHeight = 1136;  ///< design pixels at the design width

  void awake() override { fit(); }
  void update() override { fit(); }

 private:
  void fit();
};

}  // namespace gacha
