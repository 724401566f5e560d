#pragma once
// What the rooms below ask of the in-run screens (UIManager) without including them: the camera
// asks for the save-me offer once per fall, and the player's contacts decide whether the top bar's
// shield button can be pressed. In a scene without in-run screens the ask does nothing and there
// is no button.
//
// Defined at game/'s root (game/StateSources.cpp), the one place that sees the screens.
namespace eng {
class Button;
}

class RunScreens {
public:
    static void AskForRevive();
    static eng::Button* ShieldButton();   // valid for the call that asked
};
