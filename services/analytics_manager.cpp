/*
 * Sends named events through one gate: the public methods build a name and `send` drops it unless
 * `m_valid` is set. `awake` starts the service's check, and its answer opens the gate and logs the
 * app opening. The lookup keeps one cached reference for the whole program and renews it when the
 * scene differs.
 */
#include "services/analytics_manager.h"

#include "platform/analytics.h"
#include "platform/log.h"

namespace gacha {

namespace {

// The class-wide reference. It reads empty once its manager is destroyed, and a manager of another scene
// (tests run many) is never handed out.
Ref<AnalyticsManager>& cachedInstance() {
  static Ref<AnalyticsManager> instance;
  return instance;
}

}  // namespace

AnalyticsManager* AnalyticsManager::Instance(Scene& scene) {
  Ref<AnalyticsManager>& cached = cachedInstance();
  // The scene is compared as well, because a cached manager can be alive and still belong to
  // another scene.
  if (cached && &cached->scene() == &scene) return cached.get();
  cached = scene.findObjectOfType<AnalyticsManager>();
  if (!cached) log::error("AnalyticsManager がアタッチされている GameObject がシーン内に存在しません");
  return cached.get();
}

void AnalyticsManager::awake() {
  Analytics* service = scene().platform().analytics;
  if (!service) return;
  // The answer may come after this object is destroyed, so the callback holds a `Ref` instead of
  // `this`.
  Ref<AnalyticsManager> self(this);
  service->checkDependencies([self](int status) {
    AnalyticsManager* manager = self.get();
    if (!manager) return;
    if (status != Analytics::kAvailable) {
      log::error("Could not resolve all analytics dependencies: " + std::to_string(status));
      return;
    }
    // A repeated answer must not log the app opening twice.
    if (manager->m_valid) return;
    manager->m_valid = true;
    if (Analytics* s = manager->scene().platform().analytics) s->logAppOpen();
  });
}

void AnalyticsManager::send(const std::string& name) {
  if (!m_valid) return;
  if (Analytics* service = scene().platform().analytics) service->logEvent(name);
}

void AnalyticsManager::LogGetCapsuleNumber(std::int32_t count) {
  // 200 sends "get_capsule_200", 250 sends nothing, and zero passes the test too.
  if (count % 100 == 0) send("get_capsule_" + std::to_string(count));
}

// Pages count from zero in the game and from one in the event name: page 0 is reported as 1.
void AnalyticsManager::LogCollectionPage(std::int32_t page) { send("open_collection_page_" + std::to_string(page + 1)); }

void AnalyticsManager::LogComicPage(std::int32_t page) { send("open_comic_" + std::to_string(page + 1)); }

void AnalyticsManager::LogCapsuleComplete() { send("item_complete"); }

}  // namespace gacha
