/*
 * Builds UI objects by stacking small helpers: `object` creates the child, puts it on the UI layer
 * and places it, and the other helpers start from it directly or through one another. `button`
 * adds its component to the object that `picture` made, and `pill` hangs a label under a `button`.
 * The helpers return references, so a scene builder can go on adjusting fields after the call.
 */
#include "scene/ui_kit.h"

#include "scene/screen_anchor.h"

namespace gacha::ui_kit {

GameObject& object(Scene& scene, const std::string& name, GameObject& parent, Vec2 at) {
  GameObject& o = scene.create(name, &parent);
  o.layer = kLayerUi;
  o.transform().localPosition = at;
  return o;
}

Picture& picture(Scene& scene, const std::string& name, const std::string& path, GameObject& parent, Vec2 at,
                 int depth) {
  auto& p = object(scene, name, parent, at).addComponent<Picture>();
  p.sprite = path;
  // The size comes from the sprite, so `sprite` has to be set before this call.
  p.makePixelPerfect();
  p.setDepth(depth);
  return p;
}

Label& label(Scene& scene, const std::string& name, const std::string& text, GameObject& parent, Vec2 at,
             Vec2 size, int fontSize, int depth) {
  auto& l = object(scene, name, parent, at).addComponent<Label>();
  l.text = text;
  l.width = size.x;
  l.height = size.y;
  l.fontSize = fontSize;
  l.setDepth(depth);
  return l;
}

Button& button(Scene& scene, const std::string& name, const std::string& path, GameObject& parent, Vec2 at,
               int depth, Behaviour* target, const std::string& operation) {
  Picture& p = picture(scene, name, path, parent, at, depth);
  auto& b = p.gameObject().addComponent<Button>();
  // The click is bound as a target and an operation name. Without a target the list stays empty
  // and `operation` is ignored.
  if (target) b.onClick.push_back({target, operation});
  return b;
}

GameObject& anchored(Scene& scene, const std::string& name, GameObject& parent, Vec2 point, Vec2 offset) {
  GameObject& o = object(scene, name, parent);
  auto& a = o.addComponent<ScreenAnchor>();
  a.point = point;
  a.offset = offset;
  return o;
}

Button& pill(Scene& scene, const std::string& name, const std::string& caption, GameObject& parent, Vec2 at,
             float scale, int depth, int fontSize, Behaviour* target, const std::string& operation) {
  Button& b = button(scene, name, "UI/label_plain", parent, at, depth, target, operation);
  // The caption is a child of the button and inherits this scale: at 0.5 its 160 x 48 box covers
  // 80 x 24 design pixels. `at` is not scaled, since it places the button within its own parent.
  b.transform().localScale = {scale, scale, 1};
  Label& text = label(scene, "caption", caption, b.gameObject(), {0, 0}, {160, 48}, fontSize, depth + 1);
  text.bold = true;
  text.color = kInk;
  return b;
}

Picture& veil(Scene& scene, const std::string& name, GameObject& parent, int depth) {
  GameObject& o = object(scene, name, parent);
  auto& p = o.addComponent<Picture>();
  p.sprite = "UI/veil";
  p.width = 3 * ScreenAnchor::kDesignWidth;  // wide windows show more than the design width
  p.raycastTarget = true;
  p.setDepth(depth);
  // Only the width is set above; the height is left to the anchor.
  o.addComponent<ScreenAnchor>().fillHeight = true;
  return p;
}

Widget& blocker(Scene& scene, const std::string& name, GameObject& parent, int depth) {
  GameObject& o = object(scene, name, parent);
  auto& w = o.addComponent<Widget>();
  w.raycastTarget = true;
  w.width = ScreenAnchor::kDesignWidth;
  w.setDepth(depth);
  auto& fit = o.addComponent<ScreenAnchor>();
  fit.fillHeight = true;
  return w;
}

}  // namespace gacha::ui_kit
