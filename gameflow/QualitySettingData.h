#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gameflow/QualityItem.h"
#include "platform/core/Event.h"
#include "platform/data/DataAsset.h"

namespace qv {

// The graphics quality levels: what each enables and the cheaper variants of some scene objects.
// The current level is shared by the whole game.
class QualitySettingData : public DataAsset {
public:
    enum class Setting { Low = 0, Medium = 1, High = 2, Max = 3 };

    struct QualityInfo {
        std::string LocName;
        bool EnableShadowProjector = true;
        bool EnableArcShadow = true;
        bool EnableBallShadow = true;
        bool EnableGrass = true;

        void VisitFields(FieldVisitor& v);
    };

    using OnSettingChangedDelegate = Event<Setting, const QualityInfo&>::Handler;

    static constexpr const char* SETTING_NAMES[] = {"Low", "Medium", "High", "Max"};

    // High at first use; the saved level is applied when the progress loads.
    static inline Setting QualitySetting = Setting::High;
    static inline Event<Setting, const QualityInfo&> OnSettingChanged;

    std::vector<std::shared_ptr<QualityItem>> Objects;
    QualityInfo LowQualityInfo;
    QualityInfo MediumQualityInfo;
    QualityInfo HighQualityInfo;

    // Low -> Medium -> High -> Low; Max also goes to Low.
    static void CycleQuality();
    static void SetQuality(Setting newSetting);
    // From the game's quality asset; a default record when there is none.
    static QualityInfo GetQualityInfo();
    // The variant of an object for the current level, from the game's quality asset.
    static TemplateAsset* GetQualityReplacement(TemplateAsset* highQualityPrefab);

    // The same two on this asset.
    const QualityInfo& InfoFor(Setting setting) const;
    TemplateAsset* ReplacementFor(TemplateAsset* highQualityPrefab, Setting setting);

    static const char* NameOf(Setting setting);
    // Exactly one of the four names; false for anything else (other case, numbers, blanks).
    static bool ParseSetting(const std::string& text, Setting& setting);

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace qv
