#pragma once
// game/state/ is the bottom room of the game: what every other room may ask about the run in
// progress (here), what they may ask of the in-run screens (RunScreens) and the stored settings
// (StoredPrefs). It includes nothing else of game/, so asking it never ties one room to another;
// the screens are the top room, and only they and the type registration at game/'s root include
// game/screens/.
//
// The run's shared questions, each answered from the object that holds the answer:
//   Paused               the in-run screens' pause panel (UIManager.PausePanel) is active itself.
//                        Pausing leaves the time scale alone: what must stand still asks this.
//   CountDownShowing     the count-down label (GameManager.CountDownText) is active in the scene;
//                        how the hazards judge it.
//   CountDownPanelShown  the count-down panel (the label's parent) is active in the scene; how the
//                        in-run screens judge it.
//   Boosted              a boost is running (BoostController.IsBoosted).
// Each is false in a scene without the object (the home scene, a tool's or a test's scene).
//
// The objects are reached through their owners' singletons (weak references, so an owner that has
// gone reads as absent). Only game/'s root sees those owners, so the three look-ups below are
// defined there, in game/StateSources.cpp; this room holds the rules.
namespace eng {
class GameObject;
}

class RunState {
public:
    static bool Paused();
    static bool CountDownShowing();
    static bool CountDownPanelShown();
    static bool Boosted();

private:
    static eng::GameObject* PausePanel();       // or nothing
    static eng::GameObject* CountDownLabel();   // the object of the label, or nothing
    static bool BoostFlag();
};
