// The paged list: pages side by side, gliding to pages in real time, the ends, the by-name
// operations, dragging and swiping with the pointer, and clipping the pages to the viewport.
#include <cmath>

#include "engine/log/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedList.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/WorldFixture.h"

using namespace eng;
using testing_world::WorldTest;

namespace {

constexpr float kPage = 600;

// A shop-like list: a 600 x 800 viewport at the centre of the canvas with three pages, each page
// holding a button that pings the log with its page number, and a mark per page.
class UiPagedListTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        log = recorder(world.createObject("Log"), "log");
        world.beginBatch();   // fields in place before the list wakes, as a scene load does
        GameObject* canvas = world.createObject("Canvas");
        canvas->addComponent<Canvas>();
        listObj = world.createObject("Shop", canvas);
        list = listObj->addComponent<PagedList>();
        list->size = {kPage, 800, 0};
        list->pageWidth = kPage;
        GameObject* content = world.createObject("Pages", listObj);
        list->content = content;
        for (int i = 0; i < 3; ++i) {
            GameObject* page = world.createObject("P" + std::to_string(i), content);
            page->transform().setLocalPosition({0, 0, 0});   // the list lays them out
            pages.push_back(page);
            GameObject* item = world.createObject("Item", page);
            item->addComponent<Image>()->size = {200, 200, 0};
            auto* b = item->addComponent<Button>();
            b->onClick.push_back(ping(i));
            list->pageMarks.push_back(world.createObject("Mark" + std::to_string(i), canvas));
        }
        list->currentPage = startPage;
        world.endBatch();
    }

    Handler ping(int n) {
        Handler h;
        h.target = &log->gameObject();
        h.component = "Recorder";
        h.method = "PingWith";
        h.arg.kind = ArgKind::Int;
        h.arg.i = n;
        return h;
    }
    std::vector<std::string> pings() const {
        std::vector<std::string> out;
        for (const std::string& e : of("log"))
            if (e.rfind("PingWith", 0) == 0) out.push_back(e);
        return out;
    }
    float contentX() const { return list->contentX(); }
    bool markShown(int i) const { return list->pageMarks[i]->activeSelf(); }

    // Press at `from`, move to `to` evenly over `moveFrames` frames, stay still for `holdFrames`,
    // then let go there.
    void drag(Vec2 from, Vec2 to, int moveFrames, int holdFrames) {
        world.input().queuePress(from);
        frames(1);
        for (int i = 1; i <= moveFrames; ++i) {
            const float t = static_cast<float>(i) / moveFrames;
            world.input().queueMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            frames(1);
        }
        frames(holdFrames);
        world.input().queueRelease(to);
        frames(1);
    }

    int startPage = 0;
    testing_world::Recorder* log = nullptr;
    GameObject* listObj = nullptr;
    PagedList* list = nullptr;
    std::vector<GameObject*> pages;
};

class UiPagedListOnSecondPage : public UiPagedListTest {
protected:
    void SetUp() override {
        startPage = 1;
        UiPagedListTest::SetUp();
    }
};

TEST_F(UiPagedListOnSecondPage, ItOpensOnItsCurrentPageAtOnceWithThePagesSideBySide) {
    EXPECT_EQ(list->pageCount(), 3);
    EXPECT_EQ(pages[1]->transform().localPosition().x, kPage);
    EXPECT_EQ(pages[2]->transform().localPosition().x, 2 * kPage);
    EXPECT_EQ(contentX(), -kPage) << "no glide when shown";
    EXPECT_FALSE(list->settling());
    EXPECT_FALSE(markShown(0));
    EXPECT_TRUE(markShown(1));
    EXPECT_FALSE(markShown(2));

    // Opening again after a choice elsewhere: the page set while hidden is where it stands.
    listObj->setActive(false);
    list->setPageImmediate(0);
    listObj->setActive(true);
    EXPECT_EQ(contentX(), 0);
    EXPECT_TRUE(markShown(0));

    pages[1]->setActive(false);   // a hidden page takes no room
    list->layoutPages();
    EXPECT_EQ(list->pageCount(), 2);
    EXPECT_EQ(pages[2]->transform().localPosition().x, kPage);
}

TEST_F(UiPagedListTest, ItGlidesToAPageInRealTimeEvenWhenGameTimeStands) {
    world.time().setTimeScale(0);
    list->goToPage(2);
    EXPECT_EQ(list->currentPage, 2);
    EXPECT_TRUE(markShown(2));
    EXPECT_EQ(contentX(), 0) << "it glides, it does not jump";
    float last = 0;
    for (int i = 0; i < 10; ++i) {
        frames(1);
        EXPECT_LT(contentX(), last) << "moving towards the page every frame";
        last = contentX();
    }
    EXPECT_GT(contentX(), -2 * kPage);
    frames(50);   // a second in all
    EXPECT_EQ(contentX(), -2 * kPage) << "and comes to rest exactly on it";
    EXPECT_FALSE(list->settling());

    list->goToPage(0);   // hidden halfway: shown again, it stands on its page
    frames(3);
    listObj->setActive(false);
    listObj->setActive(true);
    EXPECT_EQ(contentX(), 0);
    EXPECT_FALSE(list->settling());
}

TEST_F(UiPagedListTest, NextPreviousAndGoToPageStayWithinThePages) {
    struct Case {
        const char* what;
        int from;
        void (*op)(PagedList&);
        int page;
        bool reported;
    };
    const Case cases[] = {
        {"next", 0, [](PagedList& l) { l.nextPage(); }, 1, false},
        {"next on the last page", 2, [](PagedList& l) { l.nextPage(); }, 2, false},
        {"previous", 2, [](PagedList& l) { l.previousPage(); }, 1, false},
        {"previous on the first page", 0, [](PagedList& l) { l.previousPage(); }, 0, false},
        {"go to the last page", 0, [](PagedList& l) { l.goToPage(2); }, 2, false},
        {"go past the last page", 1, [](PagedList& l) { l.goToPage(3); }, 1, true},
        {"go before the first page", 1, [](PagedList& l) { l.goToPage(-1); }, 1, true},
        {"jump past the last page", 1, [](PagedList& l) { l.setPageImmediate(9); }, 1, true},
    };
    for (const Case& c : cases) {
        list->setPageImmediate(c.from);
        LogCapture capture;
        c.op(*list);
        frames(60);
        EXPECT_EQ(list->currentPage, c.page) << c.what;
        EXPECT_EQ(contentX(), -c.page * kPage) << c.what;
        EXPECT_EQ(capture.contains("PagedList on /Canvas/Shop: no page"), c.reported) << c.what;
    }
}

TEST_F(UiPagedListTest, ButtonsTurnThePagesByName) {
    const ComponentType* type = TypeRegistry::instance().find("PagedList");
    ASSERT_TRUE(type);
    auto bind = [&](const std::string& method, int page) {
        Handler h;
        h.target = listObj;
        h.component = "PagedList";
        h.method = method;
        if (page >= 0) {
            h.arg.kind = ArgKind::Int;
            h.arg.i = page;
        }
        return h;
    };
    ASSERT_TRUE(bind("NextPage", -1).call());
    EXPECT_EQ(list->currentPage, 1);
    ASSERT_TRUE(bind("PreviousPage", -1).call());
    EXPECT_EQ(list->currentPage, 0);
    ASSERT_EQ(type->method("GoToPage")->arg, ArgKind::Int);

    // A next button below the list, pressed as a player would.
    GameObject* next = world.createObject("Next", listObj->parent());
    next->transform().setLocalPosition({0, -700, 0});
    next->addComponent<Image>()->size = {200, 100, 0};
    next->addComponent<Button>()->onClick.push_back(bind("GoToPage", 2));
    world.input().queuePress({0, -700});
    world.input().queueRelease({0, -700});
    frames(60);
    EXPECT_EQ(list->currentPage, 2);
    EXPECT_EQ(contentX(), -2 * kPage);
}

// The arrows the list is given can be pressed only while there is a page in their direction, so
// at an end the arrow shows its disabled look and clicks nothing, however the page was reached.
TEST_F(UiPagedListTest, ItsArrowsAreLiveOnlyWhereThereIsAPageToGoTo) {
    auto arrow = [&](const char* name, float x, const char* method) {
        GameObject* o = world.createObject(name, listObj->parent());
        o->transform().setLocalPosition({x, -700, 0});
        o->addComponent<Image>()->size = {150, 150, 0};
        auto* b = o->addComponent<Button>();
        Handler h;
        h.target = listObj;
        h.component = "PagedList";
        h.method = method;
        b->onClick.push_back(h);
        b->onClick.push_back(ping(-1));   // a click shows in the log
        return b;
    };
    Button* previous = arrow("Previous", -200, "PreviousPage");
    Button* next = arrow("Next", 200, "NextPage");
    list->previousButton = previous;
    list->nextButton = next;
    listObj->setActive(false);   // shown again, it sets its arrows for the page it opens on
    listObj->setActive(true);
    auto arrows = [&] { return std::make_pair(previous->interactable, next->interactable); };
    EXPECT_EQ(arrows(), std::make_pair(false, true)) << "first page";
    EXPECT_EQ(previous->look(), Button::Look::Disabled);

    auto press = [&](Vec2 at) {
        world.input().queuePress(at);
        world.input().queueRelease(at);
        frames(60);
    };
    press({200, -700});
    EXPECT_EQ(list->currentPage, 1);
    EXPECT_EQ(arrows(), std::make_pair(true, true)) << "middle page";
    press({200, -700});
    EXPECT_EQ(list->currentPage, 2);
    EXPECT_EQ(arrows(), std::make_pair(true, false)) << "last page";
    EXPECT_EQ(next->look(), Button::Look::Disabled);
    EXPECT_EQ(pings().size(), 2u);
    press({200, -700});   // the dead arrow
    EXPECT_EQ(list->currentPage, 2);
    EXPECT_EQ(pings().size(), 2u);

    drag({200, 0}, {-200 + 2 * kPage, 0}, 10, 0);   // back two pages by hand
    frames(60);
    EXPECT_EQ(list->currentPage, 0);
    EXPECT_EQ(arrows(), std::make_pair(false, true)) << "dragged to the first page";
}

TEST_F(UiPagedListTest, DraggingMovesThePagesAndTheReleaseSettlesOnAPage) {
    struct Case {
        const char* what;
        float dx;
        int moveFrames, holdFrames;
        int page;
        bool clicked;
    };
    const Case cases[] = {
        {"a slow third of a page falls back", -200, 30, 12, 0, false},
        {"a slow drag past half way goes on", -350, 30, 12, 1, false},
        {"a quick swipe turns the page", -150, 3, 0, 1, false},
        {"a quick swipe before the first page stays", 150, 3, 0, 0, false},
        {"a swipe that stopped before letting go falls back", -150, 3, 12, 0, false},
        {"a wobble under the threshold is a click", -10, 3, 0, 0, true},
    };
    for (const Case& c : cases) {
        list->setPageImmediate(0);
        journal.clear();
        drag({0, 0}, {c.dx, 0}, c.moveFrames, c.holdFrames);
        EXPECT_EQ(list->currentPage, c.page) << c.what;
        EXPECT_EQ(pings().size(), c.clicked ? 1u : 0u) << c.what;
        frames(60);
        EXPECT_EQ(contentX(), -c.page * kPage) << c.what;
    }

    // While held, the pages follow the pointer from where it went down, but not past the ends.
    list->setPageImmediate(0);
    journal.clear();
    world.input().queuePress({0, 0});
    world.input().queueMove({-250, 0});
    frames(1);
    EXPECT_TRUE(list->dragging());
    EXPECT_EQ(contentX(), -250);
    EXPECT_EQ(world.ui().pressedButton(), nullptr) << "the drag took the press from the button";
    world.input().queueMove({400, 0});
    frames(1);
    EXPECT_EQ(contentX(), 0);
    world.input().queueRelease({400, 0});
    frames(1);
    EXPECT_FALSE(list->dragging());
    EXPECT_TRUE(pings().empty());
}

TEST_F(UiPagedListTest, OnlyThePageInViewTakesPresses) {
    UiSystem& ui = world.ui();
    EXPECT_EQ(ui.widgetAt(world, {kPage, 0}), nullptr) << "the next page's button lies outside the viewport";
    EXPECT_EQ(ui.widgetAt(world, {250, 0}), listObj) << "the viewport itself takes presses, for dragging";

    list->setPageImmediate(1);
    world.input().queuePress({0, 0});
    world.input().queueRelease({0, 0});
    frames(1);
    EXPECT_EQ(pings(), std::vector<std::string>{"PingWith 1"});
    EXPECT_EQ(ui.buttonAt(world, {-kPage, 0}), nullptr);
}

TEST_F(UiPagedListTest, AListOfOnePageLeavesItsButtonsToClick) {
    pages[1]->setActive(false);
    pages[2]->setActive(false);
    drag({0, 0}, {60, 0}, 3, 0);
    EXPECT_EQ(pings(), std::vector<std::string>{"PingWith 0"});
    EXPECT_EQ(contentX(), 0);
}

TEST_F(UiPagedListTest, ACurrentPageBeyondThePagesIsReportedAndTheLastShown) {
    LogCapture capture;
    listObj->setActive(false);
    list->currentPage = 7;
    listObj->setActive(true);
    EXPECT_TRUE(capture.contains("PagedList on /Canvas/Shop: currentPage 7 is not a page (it has 3); showing page 2"));
    EXPECT_EQ(list->currentPage, 2);
    EXPECT_EQ(contentX(), -2 * kPage);
}

}  // namespace
