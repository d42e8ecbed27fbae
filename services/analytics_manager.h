#pragma once
// AnalyticsManager: reports the player's progress milestones to the analytics service. Nothing is sent
// until the service's start-up check has said it can be used; events raised before that are dropped.

#include <cstdint>
#include <string>

#include "platform/scene.h"

namespace gacha {

class AnalyticsManager : public Behaviour {
 public:
  /// The scene's manager, looked up on first use; logs an error and gives null when there is none.
  static AnalyticsManager* Instance(Scene& scene);

  void awake() override;

  bool IsValid() const { return m_valid; }
  bool IsInvalid() const { return !m_valid; }

  /// "get_capsule_<count>" at every hundred.
  void LogGetCapsuleNumber(std::int32_t count);
  /// "open_collection_page_<page + 1>".
  void LogCollectionPage(std::int32_t page);
  /// "open_comic_<page + 1>".
  void LogComicPage(std::int32_t page);
  /// "item_complete".
  void LogCapsuleComplete();

 private:
  void send(const std::string& name);
  bool m_valid = false;
};

}  // namespace gacha
