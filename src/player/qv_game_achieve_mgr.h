// Two answers of the achievement screen, taken from the `Achievement` table on first use and kept.

#pragma once

#include <string>

#include "core/runtime/singleton.h"

namespace QVClient {

class QVGameAchieveMgr final : public QVSingleton<QVGameAchieveMgr> {
public:
    QVGameAchieveMgr();

    /// Ready once made: nothing calls these, and they throw.
    void Init() override;
    void UnInit() override;

    /// The points of every achievement together. A total of 0 is summed again at each call.
    int32_t GetAllAchievePointCount();
    /// The classifications in table order, headed by one for them all. The same list at every later call.
    Ref<List<std::string>> GetAllAchiveType();

    /// The heading of the classification list, which stands for every achievement.
    static constexpr std::string_view kAllClassifications = "综合";

private:
    int32_t allAchievePoint = 0;
    Ref<List<std::string>> allAchieveTypeList = MakeList<std::string>();
};

}  // namespace QVClient
