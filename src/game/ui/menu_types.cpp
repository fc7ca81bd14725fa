/*
 * Describes the menu components to the TypeRegistry, so that content can build them and buttons
 * can call them by name. A chain opened by Component or Record ties a type to its content name;
 * Field then ties a name to a member, with an optional rule for its value, and Operation ties a
 * name to a method. Members that hold run-time state are left out. One component also has a Check,
 * CheckStepLengths, which compares two of its fields with each other.
 */
#include "game/ui/menu_types.h"

#include "engine/content/field_rules.h"
#include "engine/content/type_registry.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/button_animation.h"
#include "game/ui/character_unlock_manager.h"
#include "game/ui/coin_counter_rise.h"
#include "game/ui/coins_reward.h"
#include "game/ui/distance_bar.h"
#include "game/ui/gun_paint.h"
#include "game/ui/impact.h"
#include "game/ui/in_game_panel_controller.h"
#include "game/ui/kill_counter.h"
#include "game/ui/level_complete_panel_controller.h"
#include "game/ui/level_failed_panel_controller.h"
#include "game/ui/outfit.h"
#include "game/ui/play_bonus.h"
#include "game/ui/screen_flash.h"
#include "game/ui/settings_panel_controller.h"
#include "game/ui/start_panel_controller.h"
#include "game/ui/start_unlock_controller.h"
#include "game/ui/steer_hint.h"
#include "game/ui/upgrade_look.h"
#include "game/ui/upgrade_manager.h"
#include "game/ui/wardrobe.h"

namespace twinhand {

namespace {
// Coins one reward copies at once (each is an object with its own tweens).
constexpr int kMostCoins = 1000;

// Each unlock step fills 1 to all of the bar's segments.
std::string CheckStepLengths(const Json& fields) {
    // Works on the raw Json fields, because the limit for one list is the length of another. If
    // progresses is absent or not an array the count is 0, which leaves the range 1 to 0 empty, so
    // that no step length fits it.
    const auto segments = fields.find("progresses");
    const long long count =
        segments != fields.end() && segments->is_array() ? static_cast<long long>(segments->size()) : 0;
    const auto gaps = fields.find("levelwiseGaps");
    // An empty string means no complaint. A levelwiseGaps that is absent or not an array has no
    // lengths to compare, so this check passes it over.
    if (gaps == fields.end() || !gaps->is_array()) return "";
    // With five progresses, lengths of 3 and 5 fit and 6 does not.
    // StartUnlockController::SetupProgress counts on both ends: it takes one segment from
    // progresses for each unit of the length, so 6 would run past the list, and a length of 0
    // would complete its step as soon as it was read.
    const std::string e = IntegerIn(1, count)(*gaps);
    return e.empty() ? "" : "levelwiseGaps" + e + " (the number of progresses)";
}
}  // namespace

// The records Look, GunFinish and Displays and the enum AnimateOpotions are each registered ahead
// of the component that follows them and uses them. Keep that order when adding a type.
void RegisterMenuTypes(TypeRegistry& registry) {
    // The quoted names are what content and button bindings refer to. They are separate from the
    // C++ names, so a member can be renamed here without touching content, but changing a string
    // breaks whatever content uses it.
    registry.Component<StartPanelController>("StartPanelController")
        .Field("settingsPanel", &StartPanelController::settingsPanel)
        .Operation("TapToPlayButton", &StartPanelController::TapToPlayButton)
        .Operation("SettingsButton", &StartPanelController::SettingsButton)
        .Operation("ShopButton", &StartPanelController::ShopButton);

    // All three labels have to be set: RefreshPanel passes each of them through Require when the
    // panel starts. The toggle values themselves are not fields, since they live in the
    // SettingsStore.
    registry.Component<SettingsPanelController>("SettingsPanelController")
        .Field("vibrationText", &SettingsPanelController::vibrationText)
        .Field("musicText", &SettingsPanelController::musicText)
        .Field("SFXText", &SettingsPanelController::SFXText)
        .Operation("VibrationButton", &SettingsPanelController::VibrationButton)
        .Operation("MusicButton", &SettingsPanelController::MusicButton)
        .Operation("SFXButton", &SettingsPanelController::SFXButton)
        .Operation("CrossButton", &SettingsPanelController::CrossButton);

    // Has neither fields nor operations here, so content can only place it on an object.
    registry.Component<InGamePanelController>("InGamePanelController");

    // The count in kills is not a field, though other code depends on it: PlayBonus::Start reads
    // it from the component when the level is over.
    registry.Component<KillCounter>("KillCounter")
        .Field("label", &KillCounter::label)
        .Field("popScale", &KillCounter::popScale)
        .Field("popDecay", &KillCounter::popDecay);
    // A Look is the value that Wardrobe::Current gives to Outfit::Dress. Its body, trim and head
    // are colours, while the fields of the same names in Outfit are the lists of meshes that
    // receive them.
    registry.Record<Look>("Look")
        .Field("name", &Look::name)
        .Field("picture", &Look::picture)
        .Field("body", &Look::body)
        .Field("trim", &Look::trim)
        .Field("head", &Look::head);
    registry.Component<Wardrobe>("Wardrobe")
        .Field("looks", &Wardrobe::looks)
        .Field("chooser", &Wardrobe::chooser)
        .Field("picture", &Wardrobe::picture)
        .Field("nameText", &Wardrobe::nameText)
        .Operation("NextLook", &Wardrobe::NextLook);
    // A mesh belongs in one list only. Outfit::Dress goes through body, trim and head in that
    // order, so a mesh named in both body and trim would end up with the trim colour.
    registry.Component<Outfit>("Outfit")
        .Field("body", &Outfit::body)
        .Field("trim", &Outfit::trim)
        .Field("head", &Outfit::head);
    // With killsPerCoin 2 and coinsPerClone 1, 7 kills and 3 clones pay 7 / 2 = 3 plus 3, which is
    // 6 coins. A killsPerCoin of 0 or less is allowed and pays nothing for kills. The fields
    // kills, clones and bonus are worked out in Start and so are not offered to content.
    registry.Component<PlayBonus>("PlayBonus")
        .Field("text", &PlayBonus::text)
        .Field("killsPerCoin", &PlayBonus::killsPerCoin)
        .Field("coinsPerClone", &PlayBonus::coinsPerClone)
        .Operation("Pay", &PlayBonus::Pay);
    registry.Record<GunFinish>("GunFinish").Field("body", &GunFinish::body).Field("metal", &GunFinish::metal);
    registry.Component<GunPaint>("GunPaint")
        .Field("finishes", &GunPaint::finishes)
        .Field("body", &GunPaint::body)
        .Field("metal", &GunPaint::metal);
    registry.Component<UpgradeLook>("UpgradeLook")
        .Field("speedParts", &UpgradeLook::speedParts)
        .Field("scoreParts", &UpgradeLook::scoreParts)
        .Field("cashParts", &UpgradeLook::cashParts)
        .Field("levelsPerPart", &UpgradeLook::levelsPerPart)
        .Field("model", &UpgradeLook::model)
        .Field("popScale", &UpgradeLook::popScale)
        .Field("popDecay", &UpgradeLook::popDecay);
    registry.Component<DistanceBar>("DistanceBar").Field("fill", &DistanceBar::fill);
    registry.Component<CoinCounterRise>("CoinCounterRise")
        .Field("label", &CoinCounterRise::label)
        .Field("volley", &CoinCounterRise::volley)
        .Field("holdSeconds", &CoinCounterRise::holdSeconds);
    // The image is not a field because Awake takes it from the same object, and peak and kickedAt
    // are written by Kick. A duration of 0 or less turns the flash off, since Opacity then returns
    // 0.
    registry.Component<ScreenFlash>("ScreenFlash").Field("duration", &ScreenFlash::duration);
    registry.Component<Impact>("Impact")
        .Field("shake", &Impact::shake)
        .Field("flash", &Impact::flash)
        .Field("countsKill", &Impact::countsKill);

    registry.Component<SteerHint>("SteerHint")
        .Field("group", &SteerHint::group)
        .Field("dragDistance", &SteerHint::dragDistance)
        .Field("fadeSeconds", &SteerHint::fadeSeconds);

    registry.Component<LevelFailedPanelController>("LevelFailedPanelController")
        .Field("canvasGroup", &LevelFailedPanelController::canvasGroup)
        .Operation("TapToRetryButton", &LevelFailedPanelController::TapToRetryButton);

    // The texts are separate fields rather than lists, so content has to bind each of them by its
    // own name.
    registry.Component<UpgradeManager>("UpgradeManager")
        .Field("speedBtn", &UpgradeManager::speedBtn)
        .Field("scoreBtn", &UpgradeManager::scoreBtn)
        .Field("cashBtn", &UpgradeManager::cashBtn)
        .Field("levelTextOne", &UpgradeManager::levelTextOne)
        .Field("levelTextTwo", &UpgradeManager::levelTextTwo)
        .Field("levelTextThree", &UpgradeManager::levelTextThree)
        .Field("cashTextOne", &UpgradeManager::cashTextOne)
        .Field("cashTextTwo", &UpgradeManager::cashTextTwo)
        .Field("cashTextThree", &UpgradeManager::cashTextThree)
        .Field("costs", &UpgradeManager::costs)
        .Field("effectTextOne", &UpgradeManager::effectTextOne)
        .Field("effectTextTwo", &UpgradeManager::effectTextTwo)
        .Field("effectTextThree", &UpgradeManager::effectTextThree)
        .Field("speedEffects", &UpgradeManager::speedEffects)
        .Field("scoreEffects", &UpgradeManager::scoreEffects)
        .Field("cashEffects", &UpgradeManager::cashEffects)
        .Operation("SpeedButton", &UpgradeManager::SpeedButton)
        .Operation("ScoreButton", &UpgradeManager::ScoreButton)
        .Operation("CashButton", &UpgradeManager::CashButton);

    // nextPressed is run-time state, not content.
    registry.Enum<AnimateOpotions>({"starting", "nextButton"});
    // The enum names above carry no numbers, so their position gives the value: "starting" is 0
    // and "nextButton" is 1, as in AnimateOpotions. levelGapsToUnlock must be at least 1 because a
    // completed level adds 1 / levelGapsToUnlock to the fill: 3 fills a character in three levels,
    // and 0 would divide by zero. Here multiplier is a setting for content, unlike the member of
    // the same name in CoinsReward.
    registry.Component<LevelCompletePanelController>("LevelCompletePanelController")
        .Field("panelGO", &LevelCompletePanelController::panelGO)
        .Field("nextButtonGO", &LevelCompletePanelController::nextButtonGO)
        .Field("rewardText", &LevelCompletePanelController::rewardText)
        .Field("rewardCash", &LevelCompletePanelController::rewardCash)
        .Field("rewardPerCashLevel", &LevelCompletePanelController::rewardPerCashLevel)
        .Field("rewardPerKillPerScoreLevel", &LevelCompletePanelController::rewardPerKillPerScoreLevel)
        .Field("canvasGroup", &LevelCompletePanelController::canvasGroup)
        .Field("multiplier", &LevelCompletePanelController::multiplier)
        .Field("includeAwardImage", &LevelCompletePanelController::includeAwardImage)
        .Field("awardImage", &LevelCompletePanelController::awardImage)
        .Field("awardRotationSpeed", &LevelCompletePanelController::awardRotationSpeed)
        .Field("cashAnimator", &LevelCompletePanelController::cashAnimator)
        .Field("animateIn", &LevelCompletePanelController::animateIn)
        .Field("includeUnlockable", &LevelCompletePanelController::includeUnlockable)
        .Field("unlockGO", &LevelCompletePanelController::unlockGO)
        .Field("blackBG", &LevelCompletePanelController::blackBG)
        .Field("fillImage", &LevelCompletePanelController::fillImage)
        .Field("unlockImages", &LevelCompletePanelController::unlockImages)
        .Field("fillSpeed", &LevelCompletePanelController::fillSpeed)
        .Field("levelGapsToUnlock", &LevelCompletePanelController::levelGapsToUnlock, IntegerAtLeast(1))
        .Field("percentText", &LevelCompletePanelController::percentText)
        .Operation("NextButton", &LevelCompletePanelController::NextButton);

    // multiplier and counter are run-time state of the pop.
    registry.Component<CoinsReward>("CoinsReward")
        .Field("rewardPrefab", &CoinsReward::rewardPrefab)
        .Field("destinaion", &CoinsReward::destinaion)
        .Field("parent", &CoinsReward::parent)
        .Field("amount", &CoinsReward::amount, IntegerIn(0, kMostCoins))
        .Field("coinZPos", &CoinsReward::coinZPos)
        .Field("xYOffset", &CoinsReward::xYOffset)
        .Field("callOnStart", &CoinsReward::callOnStart)
        .Field("waitTimeOnStart", &CoinsReward::waitTimeOnStart)
        .Field("animateCashPanel", &CoinsReward::animateCashPanel)
        .Field("cashPanel", &CoinsReward::cashPanel)
        .Operation("Animate", &CoinsReward::Animate);

    // One item on the unlock bar. StartUnlockController shows the items at the current step and
    // the one after it, so two entries in levelwiseGaps need three in progressDisplays.
    registry.Record<Displays>("Displays")
        .Field("displaySprite", &Displays::displaySprite)
        .Field("name", &Displays::name);
    // The Check sits on the whole component because a rule given to a single Field sees only that
    // field's value. The measured centre and spacing of the bar are not fields: CentreSegments
    // takes them from the authored positions of progresses.
    registry.Component<StartUnlockController>("StartUnlockController")
        .Field("progresses", &StartUnlockController::progresses)
        .Field("progressDisplays", &StartUnlockController::progressDisplays)
        .Field("levelwiseGaps", &StartUnlockController::levelwiseGaps)
        .Field("leftImage", &StartUnlockController::leftImage)
        .Field("rightImage", &StartUnlockController::rightImage)
        .Field("popupGO", &StartUnlockController::popupGO)
        .Field("popupDisplayImage", &StartUnlockController::popupDisplayImage)
        .Field("popupNameText", &StartUnlockController::popupNameText)
        .Field("popupAwardGO", &StartUnlockController::popupAwardGO)
        .Field("awardRotationSpeed", &StartUnlockController::awardRotationSpeed)
        .Field("completeSprite", &StartUnlockController::completeSprite)
        .Check(CheckStepLengths)
        .Operation("PopupClaimButton", &StartUnlockController::PopupClaimButton);

    registry.Component<CharacterUnlockManager>("CharacterUnlockManager");

    // angle, animating and lerpValue are run-time state of the animations.
    registry.Component<ButtonAnimation>("ButtonAnimation")
        .Field("sizeAnimate", &ButtonAnimation::sizeAnimate)
        .Field("startSize", &ButtonAnimation::startSize)
        .Field("clickedSize", &ButtonAnimation::clickedSize)
        .Field("buttonGO", &ButtonAnimation::buttonGO)
        .Field("currentSize", &ButtonAnimation::currentSize)
        .Field("animateDistance", &ButtonAnimation::animateDistance)
        .Field("animateSpeed", &ButtonAnimation::animateSpeed)
        .Field("buttonMoveSpeed", &ButtonAnimation::buttonMoveSpeed)
        .Field("wave", &ButtonAnimation::wave)
        .Field("lerpSpeed", &ButtonAnimation::lerpSpeed)
        .Operation("SetButtonClicked", &ButtonAnimation::SetButtonClicked)
        .Operation("LerpButtonClicked", &ButtonAnimation::LerpButtonClicked);
}

}  // namespace twinhand
