#pragma once
// A horizontal list of pages that comes to rest on whole pages. The pages are the shown children
// of `content`, laid side by side `pageWidth` apart (page i at x = i * pageWidth); page p is in
// view when content stands at x = -p * pageWidth. The list's own rectangle is its viewport: it takes
// presses, so dragging between the pages' buttons works, and it clips the pages to itself.
//
// Dragging moves the content with the pointer (never past the first or last page); a release
// settles on the nearest page, or on the next page in the swipe's direction when the pointer was
// moving faster than `swipeSpeed`. goToPage, nextPage and previousPage glide there (a share of
// 1 - e^(-snapSpeed t) of the remaining way each frame); setPageImmediate jumps. Movement uses
// real time, so the list moves at its speed in slow motion too. Each time the list is shown it
// stands on `currentPage` at once. `pageMarks`, when given, are shown one at a time: mark i while
// page i is the current one. `previousButton` and `nextButton`, when given, are interactable only
// while there is a page to go to, so an arrow at an end looks disabled instead of live.
#include <deque>
#include <vector>

#include "engine/reflect/FieldRange.h"
#include "engine/scene/Refs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

namespace eng {

class PagedList : public Widget {
public:
    ObjectRef content;
    float pageWidth = 1080;
    int currentPage = 0;
    float snapSpeed = 12;       // per second
    float swipeSpeed = 1500;    // canvas units per second
    std::vector<ObjectRef> pageMarks;
    Ref<Button> previousButton;
    Ref<Button> nextButton;

    int pageCount() const;
    // Out-of-range pages are reported and change nothing; next and previous stop at the ends.
    void goToPage(int page);
    void setPageImmediate(int page);
    void nextPage();
    void previousPage();
    bool settling() const { return settling_; }
    bool dragging() const { return dragging_; }
    float contentX() const;   // the content's local x
    // Puts the shown pages side by side again (after pages were added, removed, shown or hidden).
    void layoutPages();

    // Driven by the UI system while the pointer drags the list (canvas coordinates).
    void beginDrag(Vec2 pointer);
    void dragTo(Vec2 pointer);
    void endDrag(Vec2 pointer);
    void cancelDrag();   // back to the current page at once

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    template <class B>
    static void reflect(B& t) {
        t.template base<Widget>();
        t.field("content", &PagedList::content);
        t.field("pageWidth", &PagedList::pageWidth, FieldRange{1, FieldRange::kMaxCoordinate});
        t.field("currentPage", &PagedList::currentPage, FieldRange{0, 10000});
        // A rate a second; at a thousand the glide is over within a frame.
        t.field("snapSpeed", &PagedList::snapSpeed, FieldRange{0, 1000});
        t.field("swipeSpeed", &PagedList::swipeSpeed, FieldRange{0, FieldRange::kMaxCoordinate});
        t.field("pageMarks", &PagedList::pageMarks);
        t.field("previousButton", &PagedList::previousButton);
        t.field("nextButton", &PagedList::nextButton);
        t.method("NextPage", &PagedList::nextPage);
        t.method("PreviousPage", &PagedList::previousPage);
        t.method("GoToPage", &PagedList::goToPage);
    }

private:
    struct Sample {
        double time;
        float x;
    };
    bool checkPage(int page) const;   // reports a page that does not exist
    void setContentX(float x);
    float pageX(int page) const { return -static_cast<float>(page) * pageWidth; }
    float canvasUnitsPerContentUnit() const;
    float releaseSpeed(double now, float x) const;
    void showPage();   // the marks and the arrows of the current page

    bool settling_ = false;
    float targetX_ = 0;
    bool dragging_ = false;
    float dragStartPointer_ = 0;
    float dragStartX_ = 0;
    std::deque<Sample> samples_;
};

}  // namespace eng
