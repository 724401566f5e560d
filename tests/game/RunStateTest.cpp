// The run's shared questions, answered from the objects that hold them: the pause panel counts
// when it is active itself, the count-down as the hazards judge it (the label active in the scene)
// and as the screens judge it (the label's panel active in the scene), and an owner that has gone
// answers nothing.
#include "game/state/RunState.h"

#include "tests/game/HazardTestWorld.h"

namespace {

class RunStateTest : public HazardTestWorld {
protected:
    void SetUp() override { buildShelf(1); }
};

TEST_F(RunStateTest, EachQuestionReadsItsOwnObject) {
    eng::GameObject* label = &gm->CountDownText->gameObject();
    eng::GameObject* canvas = world.createObject("Canvas");
    pausePanel->setParent(canvas, false);
    struct Case {
        const char* what;
        bool canvasShown, pauseShown, panelShown, labelShown, boosted;
        bool paused, countDown, countDownPanel, boostedAnswer;
    };
    const Case cases[] = {
        {"nothing shown", true, false, false, true, false, false, false, false, false},
        {"pause panel shown", true, true, false, true, false, true, false, false, false},
        {"pause panel shown itself under a hidden parent", false, true, false, true, false, true, false, false, false},
        {"count-down shown", true, false, true, true, false, false, true, true, false},
        {"count-down panel shown with its label hidden", true, false, true, false, false, false, false, true, false},
        {"boost running", true, false, false, true, true, false, false, false, true},
    };
    for (const Case& c : cases) {
        canvas->setActive(c.canvasShown);
        pausePanel->setActive(c.pauseShown);
        countDownPanel->setActive(c.panelShown);
        label->setActive(c.labelShown);
        boost->IsBoosted = c.boosted;
        EXPECT_EQ(RunState::Paused(), c.paused) << c.what;
        EXPECT_EQ(RunState::CountDownShowing(), c.countDown) << c.what;
        EXPECT_EQ(RunState::CountDownPanelShown(), c.countDownPanel) << c.what;
        EXPECT_EQ(RunState::Boosted(), c.boostedAnswer) << c.what;
    }
}

TEST_F(RunStateTest, OwnersThatHaveGoneAnswerNothing) {
    pausePanel->setActive(true);
    countDownPanel->setActive(true);
    boost->IsBoosted = true;
    ASSERT_TRUE(RunState::Paused() && RunState::CountDownShowing() && RunState::Boosted());
    world.destroy(shelf);
    frames(1);
    EXPECT_FALSE(RunState::Paused());
    EXPECT_FALSE(RunState::CountDownShowing());
    EXPECT_FALSE(RunState::CountDownPanelShown());
    EXPECT_FALSE(RunState::Boosted());
}

}  // namespace
