/*
 * Holds the game-wide quality level, announces changes to it and answers what that level enables
 * and which template stands in for an object. The static queries reach the quality asset through
 * the kept GameScene and its game data, then delegate to the methods that take a level. When any
 * link of that chain is null they fall back to a default record or to the template they were
 * given.
 */
#include "gameflow/QualitySettingData.h"

#include "gameflow/AssetField.h"
#include "gameflow/GameData.h"
#include "gameflow/GameScene.h"

namespace qv {

void QualitySettingData::QualityInfo::VisitFields(FieldVisitor& v) {
    v.Field("LocName", LocName);
    v.Field("EnableShadowProjector", EnableShadowProjector);
    v.Field("EnableArcShadow", EnableArcShadow);
    v.Field("EnableBallShadow", EnableBallShadow);
    v.Field("EnableGrass", EnableGrass);
}

void QualitySettingData::CycleQuality() {
    switch (QualitySetting) {
        case Setting::Low: SetQuality(Setting::Medium); break;
        case Setting::Medium: SetQuality(Setting::High); break;
        default: SetQuality(Setting::Low); break;
    }
}

void QualitySettingData::SetQuality(Setting newSetting) {
    QualitySetting = newSetting;
    // The level is stored first, so handlers already see the new one. The event is raised even
    // when the level did not change. The record passed is a temporary: a handler that needs it
    // after the call must copy it.
    if (OnSettingChanged.HasSubscribers()) OnSettingChanged.Invoke(newSetting, GetQualityInfo());
}

namespace {

QualitySettingData* GameQuality() {
    GameScene* scene = GameScene::Instance();
    if (scene == nullptr || !scene->GameData) return nullptr;
    return scene->GameData->Quality.get();
}

}  // namespace

QualitySettingData::QualityInfo QualitySettingData::GetQualityInfo() {
    QualitySettingData* quality = GameQuality();
    return quality != nullptr ? quality->InfoFor(QualitySetting) : QualityInfo{};
}

TemplateAsset* QualitySettingData::GetQualityReplacement(TemplateAsset* highQualityPrefab) {
    QualitySettingData* quality = GameQuality();
    return quality != nullptr ? quality->ReplacementFor(highQualityPrefab, QualitySetting) : highQualityPrefab;
}

// Max has no record of its own and shares the one for High.
const QualitySettingData::QualityInfo& QualitySettingData::InfoFor(Setting setting) const {
    if (setting == Setting::Low) return LowQualityInfo;
    if (setting == Setting::Medium) return MediumQualityInfo;
    return HighQualityInfo;
}

// Finds the item by comparing loaded templates, so items are loaded one at a time until one
// matches. An object that no item lists is returned unchanged.
TemplateAsset* QualitySettingData::ReplacementFor(TemplateAsset* highQualityPrefab, Setting setting) {
    if (setting == Setting::High) return highQualityPrefab;
    for (const auto& item : Objects) {
        if (!item) continue;
        // The path test comes first so that an item without a high variant is not loaded or
        // matched. A match on Medium or Low returns before the release below, leaving that item's
        // variants loaded.
        if (item->HighQualityPrefab.HasPath() && item->HighQualityPrefab.Get() == highQualityPrefab) {
            if (setting == Setting::Medium) return item->MediumQualityPrefab.Get();
            if (setting == Setting::Low) return item->LowQualityPrefab.Get();
        }
        // Variants that are not needed are not kept in memory.
        item->HighQualityPrefab.Release();
        item->MediumQualityPrefab.Release();
        item->LowQualityPrefab.Release();
    }
    return highQualityPrefab;
}

const char* QualitySettingData::NameOf(Setting setting) {
    const int value = static_cast<int>(setting);
    return value >= 0 && value < 4 ? SETTING_NAMES[value] : "High";
}

bool QualitySettingData::ParseSetting(const std::string& text, Setting& setting) {
    for (int i = 0; i < 4; ++i) {
        if (text == SETTING_NAMES[i]) {
            // The position in SETTING_NAMES becomes the enum value, so both must keep the same
            // order. Without a match the caller's setting is untouched.
            setting = static_cast<Setting>(i);
            return true;
        }
    }
    return false;
}

void QualitySettingData::VisitFields(FieldVisitor& v) {
    VisitAssetList(v, "Objects", Objects);
    v.Record("LowQualityInfo", LowQualityInfo);
    v.Record("MediumQualityInfo", MediumQualityInfo);
    v.Record("HighQualityInfo", HighQualityInfo);
}

}  // namespace qv
