/*
 * Polls the links each frame to show the pill and close an emptied menu; opening and closing both
 * pass through setOpen, which keeps the camera's flag in step.
 */
#include "stage/link_menu.h"

#include "stage/main_camera.h"

namespace gacha {

LinkMenu::LinkMenu() {
  GACHA_OP(toggleMenu);
  GACHA_OP(closeMenu);
}

bool LinkMenu::anyOffered() const {
  // activeSelf is the link's own switch, so links count even while the closed panel hides them.
  for (const Ref<GameObject>& link : links)
    if (link && link->activeSelf()) return true;
  return false;
}

void LinkMenu::layout() {
  float y = 0;
  for (const Ref<GameObject>& link : links) {
    if (!link || !link->activeSelf()) continue;
    Vec3& at = link->transform().localPosition;
    at = {0, y, at.z};
    y -= kLinkPitch;
  }
}

void LinkMenu::update() {
  const bool offered = anyOffered();
  if (menuButton && menuButton->activeSelf() != offered) menuButton->setActive(offered);
  if (!offered && isOpen()) closeMenu();
  if (isOpen()) layout();
}

void LinkMenu::toggleMenu() {
  if (!panel) return;
  setOpen(!isOpen());
  if (isOpen()) layout();
}

void LinkMenu::closeMenu() {
  // Without this test, closing a closed menu would clear `isUiPanelOpen` while another panel holds
  // it.
  if (isOpen()) setOpen(false);
}

void LinkMenu::setOpen(bool open) {
  panel->setActive(open);
  if (mainCamera) mainCamera->isUiPanelOpen = open;
}

}  // namespace gacha
