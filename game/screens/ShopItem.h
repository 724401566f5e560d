#pragma once
// One entry of the background shop. The entry's object is named after its background's number
// ("1", "2", ... in the order of the run's theme lists), and its stored keys are built from that
// name. Background "1" is free; any other is unlocked by watching `AdsCounts` rewarded ads for it,
// one at a time, and an unlocked one can be chosen for the next runs. Exactly one of the selected
// mark, the use button and the ad button (with its progress label) is shown at a time.
//
// The entries sit on the pages of a paged list: backgrounds "1" to "4" on the first page, the
// others on the second. Each time the list is shown it opens on the page of the chosen background.
#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"

namespace eng {
class Text;
}

class ShopItem : public eng::Component {
public:
    eng::Ref<eng::Text> AdStatusText;
    eng::ObjectRef SelectedButton;
    eng::ObjectRef UseButton;
    eng::ObjectRef AdButton;
    int AdsCounts = 5;

    void CheckMyStatus();
    void SelectHere();
    void UsHere();
    void ShowAdToUnlock();
    void AfterRewardAd();

    // The page that the shop opens on while `selected` is the chosen background.
    static int StartingPage(const std::string& selected);

    void awake() override;
    void onEnable() override;
    static void reflect(eng::TypeBuilder<ShopItem>& t);

private:
    void ButtonFeedback();
    void OpenOnChosenPage();
};
