/*
 * Moves the content object sideways so that one page fills the viewport, either by gliding, by
 * jumping or by following the pointer. A drag runs through beginDrag, dragTo and endDrag, which
 * picks a page and hands over to goToPage; that sets a target, and update() closes the distance
 * frame by frame. The flags dragging_ and settling_ say who may move the content, and starting one
 * kind of movement ends the other. Page numbers count active children only, so they shift when a
 * page is shown or hidden.
 */
#include "engine/ui/PagedList.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/DrawPlacement.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace eng {

namespace {
// How far back the pointer's speed is measured at a release; a pointer that stood still longer
// than this before letting go has no speed.
constexpr double kSpeedWindow = 0.1;
// Close enough to the page to stand on it (canvas units are far coarser than this).
constexpr float kRestDistance = 0.5f;
}  // namespace

int PagedList::pageCount() const {
    GameObject* c = content.get();
    if (!c) return 0;
    int n = 0;
    for (const GameObject* ch : c->children()) n += ch->activeSelf() ? 1 : 0;
    return n;
}

void PagedList::layoutPages() {
    GameObject* c = content.get();
    if (!c) return;
    int i = 0;
    for (GameObject* ch : c->children()) {
        if (!ch->activeSelf()) continue;
        Vec3 p = ch->transform().localPosition();
        // The index advances for active children only, so a hidden page leaves no gap: with the
        // second of three hidden, the others stand at 0 and 1080 for a width of 1080.
        p.x = static_cast<float>(i++) * pageWidth;
        ch->transform().setLocalPosition(p);
    }
}

float PagedList::contentX() const {
    GameObject* c = content.get();
    return c ? c->transform().localPosition().x : 0;
}

void PagedList::setContentX(float x) {
    GameObject* c = content.get();
    if (!c) return;
    Vec3 p = c->transform().localPosition();
    p.x = x;
    c->transform().setLocalPosition(p);
}

bool PagedList::checkPage(int page) const {
    // Without content the count is 0, so every page is refused.
    const int n = pageCount();
    if (page >= 0 && page < n) return true;
    Log::error("PagedList on " + gameObject().path() + ": no page " + std::to_string(page) + " (it has " +
               std::to_string(n) + (n == 1 ? " page)" : " pages)"));
    return false;
}

void PagedList::goToPage(int page) {
    if (!checkPage(page)) return;
    // Ends a drag that is under way: later dragTo and endDrag calls then return at once and cannot
    // pull the content off the new target.
    dragging_ = false;
    samples_.clear();
    currentPage = page;
    targetX_ = pageX(page);
    if (snapSpeed > 0) {
        // Stays false when the content already stands there. With a snapSpeed of 0 a glide would
        // never advance, hence the jump in the other branch.
        settling_ = contentX() != targetX_;
    } else {
        setContentX(targetX_);
        settling_ = false;
    }
    showPage();
}

void PagedList::setPageImmediate(int page) {
    if (!checkPage(page)) return;
    dragging_ = false;
    samples_.clear();
    settling_ = false;
    currentPage = page;
    targetX_ = pageX(page);
    setContentX(targetX_);
    showPage();
}

void PagedList::nextPage() {
    if (currentPage + 1 < pageCount()) goToPage(currentPage + 1);
}

void PagedList::previousPage() {
    const int n = pageCount();
    // The current page may lie past the end after pages were removed: from page 5 with 3 pages
    // left this goes to page 2, where page 4 would be refused.
    if (currentPage > 0 && n > 0) goToPage(std::min(currentPage - 1, n - 1));
}

void PagedList::awake() {
    if (!content) reportContentError(*this, "content", "needs the object whose children are the pages");
    if (!(pageWidth > 0)) reportContentError(*this, "pageWidth", "must be above 0, got " + std::to_string(pageWidth));
}

void PagedList::onEnable() {
    layoutPages();
    const int n = pageCount();
    if (n > 0 && (currentPage < 0 || currentPage >= n)) {
        const int shown = std::clamp(currentPage, 0, n - 1);
        Log::error("PagedList on " + gameObject().path() + ": currentPage " + std::to_string(currentPage) +
                   " is not a page (it has " + std::to_string(n) + "); showing page " + std::to_string(shown));
        currentPage = shown;
    }
    dragging_ = false;
    settling_ = false;
    // With no pages currentPage was not clamped above, so a negative one is taken as 0 here.
    targetX_ = pageX(std::max(currentPage, 0));
    setContentX(targetX_);
    showPage();
}

void PagedList::onDisable() {
    // Shown again, it stands on its page at once instead of resuming a glide or a drag.
    dragging_ = false;
    samples_.clear();
    if (settling_) setContentX(targetX_);
    settling_ = false;
}

void PagedList::update() {
    if (!settling_ || dragging_) return;
    const float dt = world().time().unscaledDeltaTime();
    const float x = contentX();
    // The exponential makes the glide independent of the frame rate: two short frames cover as
    // much as one of their combined length. At a snapSpeed of 12 and 1/60 s the share is 1 -
    // e^-0.2, about 0.18.
    const float share = 1 - std::exp(-snapSpeed * dt);
    float next = x + (targetX_ - x) * share;
    // The glide only ever approaches its target, so the last stretch is taken in one step;
    // otherwise settling_ would stay set long after the movement could be seen.
    if (std::fabs(targetX_ - next) <= kRestDistance) {
        next = targetX_;
        settling_ = false;
    }
    setContentX(next);
}

// The scale is taken from the content's parent because the content's local x is measured in the
// parent's space. Falling back to 1 keeps dragTo from dividing by zero.
float PagedList::canvasUnitsPerContentUnit() const {
    GameObject* c = content.get();
    GameObject* parent = c ? c->parent() : nullptr;
    if (!parent) return 1;
    float k = DrawPlacement::of(Canvas::poseInCanvas(*parent)).scaleX;
    return k > 0 ? k : 1;
}

void PagedList::beginDrag(Vec2 pointer) {
    if (!content) return;
    dragging_ = true;
    settling_ = false;
    dragStartPointer_ = pointer.x;
    dragStartX_ = contentX();
    samples_.clear();
    samples_.push_back({world().time().realTime(), dragStartX_});
}

void PagedList::dragTo(Vec2 pointer) {
    if (!dragging_) return;
    const int n = pageCount();
    // Measured from the start of the drag rather than from the last move, so rounding does not add
    // up and the content meets the pointer again after being held at an end.
    float x = dragStartX_ + (pointer.x - dragStartPointer_) / canvasUnitsPerContentUnit();
    // Three pages of 1080 allow -2160 to 0; with one page or none both limits are 0.
    x = std::clamp(x, pageX(std::max(n - 1, 0)), 0.0f);
    setContentX(x);
    const double now = world().time().realTime();
    samples_.push_back({now, x});
    while (samples_.size() > 1 && samples_.front().time < now - 2 * kSpeedWindow) samples_.pop_front();
}

// Gives content units per second, negative when moving left. Samples taken at `now` itself are
// passed over, which rules out a division by zero, and with no sample left in the window the speed
// is 0.
float PagedList::releaseSpeed(double now, float x) const {
    for (const Sample& s : samples_)   // the oldest sample inside the window
        if (s.time >= now - kSpeedWindow && s.time < now) return static_cast<float>((x - s.x) / (now - s.time));
    return 0;
}

void PagedList::endDrag(Vec2 pointer) {
    if (!dragging_) return;
    dragTo(pointer);
    const float x = contentX();
    // Back to canvas units, the unit of swipeSpeed. This must come before samples_ is cleared.
    const float speed = releaseSpeed(world().time().realTime(), x) * canvasUnitsPerContentUnit();
    dragging_ = false;
    samples_.clear();
    const int n = pageCount();
    if (n == 0 || !(pageWidth > 0)) return;
    const float at = -x / pageWidth;   // in pages, 0 = first
    int target = static_cast<int>(std::lround(at));
    // A swipe goes on to the next page in its direction; the margin keeps a drag that ended a hair
    // short of a page from counting as before it.
    if (speed <= -swipeSpeed) target = static_cast<int>(std::floor(at + 1e-3f)) + 1;   // content flung left
    else if (speed >= swipeSpeed) target = static_cast<int>(std::ceil(at - 1e-3f)) - 1;
    goToPage(std::clamp(target, 0, n - 1));
}

void PagedList::cancelDrag() {
    if (!dragging_) return;
    dragging_ = false;
    samples_.clear();
    if (const int n = pageCount(); n > 0) setPageImmediate(std::clamp(currentPage, 0, n - 1));
}

void PagedList::showPage() {
    // Marks beyond the page count are switched off as well, since no current page matches them.
    for (size_t i = 0; i < pageMarks.size(); ++i)
        if (GameObject* m = pageMarks[i].get()) m->setActive(static_cast<int>(i) == currentPage);
    if (Button* b = previousButton.get()) b->interactable = currentPage > 0;
    if (Button* b = nextButton.get()) b->interactable = currentPage + 1 < pageCount();
}

}  // namespace eng
