/*
 * Picks which of an entry's three controls is visible from values StoredPrefs keeps under the
 * object's name. Showing the list refreshes the entry and turns the list to the chosen
 * background's page. Using an entry stores the choice and refreshes the other entries too, because
 * the former choice must lose its mark; a rewarded ad raises this entry's count and refreshes it
 * alone. No status is cached here, so a value has to be stored before CheckMyStatus runs.
 */
#include "game/screens/ShopItem.h"

#include "engine/content/ContentError.h"
#include "engine/core/World.h"
#include "engine/reflect/FieldRange.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PagedList.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/screens/HomeController.h"
#include "game/state/StoredPrefs.h"

namespace {
void show(const eng::ObjectRef& obj, bool on) {
    if (eng::GameObject* o = obj.get()) o->setActive(on);
}
// Accepts one to six digits with no leading zero: "12" passes, while "0", "01" and "1a" fail. The
// name goes into the stored keys, so "01" would be kept apart from "1".
bool isBackgroundNumber(const std::string& name) {
    if (name.empty() || name.size() > 6 || name.front() == '0') return false;
    for (char c : name)
        if (c < '0' || c > '9') return false;
    return true;
}
}  // namespace

void ShopItem::reflect(eng::TypeBuilder<ShopItem>& t) {
    t.field("AdStatusText", &ShopItem::AdStatusText)
        .field("SelectedButton", &ShopItem::SelectedButton)
        .field("UseButton", &ShopItem::UseButton)
        .field("AdButton", &ShopItem::AdButton)
        .field("AdsCounts", &ShopItem::AdsCounts, eng::FieldRange{1, 1000})
        .method("CheckMyStatus", &ShopItem::CheckMyStatus)
        .method("SelectHere", &ShopItem::SelectHere)
        .method("UsHere", &ShopItem::UsHere)
        .method("ShowAdToUnlock", &ShopItem::ShowAdToUnlock)
        .method("AfterRewardAd", &ShopItem::AfterRewardAd);
}

void ShopItem::awake() {
    const std::string& name = gameObject().name();
    if (!isBackgroundNumber(name)) {
        eng::reportContentError(*this, "", "the entry's object must be named after its background's number (\"1\", "
                                           "\"2\", ...), is \"" + name + "\"");
        return;
    }
    // The loop stops at the first empty field, and AdsCounts is checked only once all four are
    // set.
    const std::pair<const char*, bool> needed[] = {{"AdStatusText", static_cast<bool>(AdStatusText)},
                                                   {"SelectedButton", static_cast<bool>(SelectedButton)},
                                                   {"UseButton", static_cast<bool>(UseButton)},
                                                   {"AdButton", static_cast<bool>(AdButton)}};
    for (const auto& [field, present] : needed)
        if (!present) {
            eng::reportContentError(*this, field, "must be set");
            return;
        }
    if (AdsCounts < 1) eng::reportContentError(*this, "AdsCounts", "must be 1 or more, got " + std::to_string(AdsCounts));
}

void ShopItem::onEnable() {
    CheckMyStatus();
    OpenOnChosenPage();
}

// Compares text and parses nothing: "4" gives page index 0, "5" gives 1, and so does an empty
// string.
int ShopItem::StartingPage(const std::string& selected) {
    return selected == "1" || selected == "2" || selected == "3" || selected == "4" ? 0 : 1;
}

// Every entry does this when the list is shown; they all agree, so the last one changes nothing.
void ShopItem::OpenOnChosenPage() {
    // Climbs from the parent to the nearest ancestor with a PagedList and stops there, whether or
    // not the page exists.
    for (eng::GameObject* o = gameObject().parent(); o; o = o->parent()) {
        auto* list = o->getComponent<eng::PagedList>();
        if (!list) continue;
        const int page = StartingPage(StoredPrefs::CurrentSelectedBG());
        if (page < list->pageCount()) list->setPageImmediate(page);
        return;
    }
}

void ShopItem::CheckMyStatus() {
    const std::string& name = gameObject().name();
    // The choice is tested before the unlock, so the chosen entry shows its mark whatever
    // IsUnlocked says.
    if (StoredPrefs::CurrentSelectedBG() == name) {
        show(SelectedButton, true);
        show(UseButton, false);
        show(AdButton, false);
        return;
    }
    show(SelectedButton, false);
    if (StoredPrefs::IsUnlocked(name)) {
        show(UseButton, true);
        show(AdButton, false);
        return;
    }
    show(UseButton, false);
    show(AdButton, true);
    // With 2 ads watched and AdsCounts at 5 the label reads "(2/5)".
    if (auto* t = AdStatusText.get())
        t->text = "(" + std::to_string(StoredPrefs::MyAds(name)) + "/" + std::to_string(AdsCounts) + ")";
}

void ShopItem::ButtonFeedback() {
    if (auto* home = world().findObjectOfType<HomeController>()) home->OnButtonTap();
}

void ShopItem::SelectHere() { ButtonFeedback(); }

void ShopItem::UsHere() {
    ButtonFeedback();
    // The choice is stored before the loop because every CheckMyStatus compares its own name with
    // the stored one.
    StoredPrefs::SetCurrentSelectedBG(gameObject().name());
    for (ShopItem* item : world().findObjectsOfType<ShopItem>()) item->CheckMyStatus();
}

void ShopItem::ShowAdToUnlock() {
    ButtonFeedback();
    // Without the dispatcher (a home scene opened on its own) there is no ad, so nothing is granted.
    if (AdsManager* ads = AdsManager::Instance.get())
        ads->ShowRewardAd(AdsManager::RewardAfter_Method(this, &ShopItem::AfterRewardAd));
}

// The only place that raises the count, so an ad without a reward changes nothing. With AdsCounts
// at 5 and 4 stored, watched becomes 5 and the entry unlocks; it is not chosen until UsHere runs.
void ShopItem::AfterRewardAd() {
    const std::string& name = gameObject().name();
    const int watched = StoredPrefs::MyAds(name) + 1;
    StoredPrefs::SetMyAds(name, watched);
    // At or past the requirement: a count left above it (the requirement lowered in a later build)
    // still unlocks instead of never matching again.
    if (watched >= AdsCounts) StoredPrefs::SetUnlocked(name);
    CheckMyStatus();
}
