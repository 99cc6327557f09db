// CNPObject: script timers fired by the refresh tick's heartbeat, and the one animation an object
// runs at a time, stepped by the project clock. Both read the clock's millisecond counter and
// take differences by unsigned subtraction, so they keep working across its 32-bit wrap.
// Not here: the script methods that call these, or the clock that drives them.
#include "objects/panel_object.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "base/ref_count.h"
#include "objects/animation.h"
#include "objects/property_types.h"
#include "objects/theme_color.h"
#include "objects/timer.h"
#include "objects/view_connection_point.h"
#include "platform/clock.h"
#include "platform/number_text.h"
#include "util/global.h"

namespace {

uint32_t NowMs() { return platform::GetClock().TickCount(); }

// Where the timer of that id is, or would go, in the id-ordered list.
std::vector<CNPObject::TIMER*>::iterator TimerSlot(std::vector<CNPObject::TIMER*>& timers, uint16_t id) {
    return std::lower_bound(timers.begin(), timers.end(), id,
                            [](const CNPObject::TIMER* timer, uint16_t wanted) { return timer->id < wanted; });
}

// Truncated toward zero and clamped to 32 bits; NaN gives 0. Easing curves and catch-up factors
// can give any double, and an out-of-range conversion would be undefined.
int32_t TruncToInt32(double value) {
    if (std::isnan(value)) return 0;
    value = std::trunc(value);
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

// Red, green and blue, the low three bytes of a colour.
struct Components {
    double red;
    double green;
    double blue;
};

Components ComponentsOf(uint32_t color) {
    return {static_cast<double>(color & 0xFF), static_cast<double>((color >> 8) & 0xFF),
            static_cast<double>((color >> 16) & 0xFF)};
}

uint32_t ColorOfText(const platform::String& text) { return CNThemeColor(text).GetColor(); }

// The low 8 bits of the truncated component.
uint32_t ComponentByte(double value) { return static_cast<uint32_t>(TruncToInt32(value)) & 0xFF; }

}  // namespace

// ---- Timers.

bool CNPObject::SetTimer(uint16_t id, uint32_t interval, int32_t counter, double factor, uint32_t limit) {
    std::unique_ptr<std::vector<TIMER*>>& list = MakeRare().timers;
    if (!list) list = std::make_unique<std::vector<TIMER*>>();
    std::vector<TIMER*>& timers = *list;
    const auto at = TimerSlot(timers, id);
    if (at != timers.end() && (*at)->id == id) return false;
    auto* timer = new TIMER;
    timer->id = id;
    timer->lastFireTime = NowMs();
    timer->interval = interval;
    timer->catchUpLimit = limit;
    timer->catchUpFactor = factor;
    timer->counter = counter;
    timers.insert(at, timer);
    return true;
}

bool CNPObject::KillTimer(uint16_t id) {
    if (!Rare() || !Rare()->timers) return false;
    std::vector<TIMER*>& timers = *Rare()->timers;
    const auto at = TimerSlot(timers, id);
    if (at == timers.end() || (*at)->id != id) return false;
    TIMER* timer = *at;
    timers.erase(at);
    timer->killed = 1;
    timer->Release();
    return true;
}

void CNPObject::KillAllTimer() {
    if (!Rare()) return;
    const std::unique_ptr<std::vector<TIMER*>> killed = std::move(Rare()->timers);
    if (!killed) return;
    for (TIMER* timer : *killed) {
        timer->killed = 1;
        timer->Release();
    }
}

void CNPObject::FireTimers() {
    if (!Rare() || !Rare()->timers || Rare()->timers->empty()) return;
    base::ScopedRef hold(this);  // a handler may remove and release the object
    // The pass works on a copy that holds every timer: a handler may set and kill timers of
    // this object; a killed one stays readable, a new one waits for the next pass.
    std::vector<TIMER*> pass(*Rare()->timers);
    for (TIMER* timer : pass) timer->AddRef();

    for (TIMER* timer : pass) {
        if (timer->killed || timer->counter == 0) continue;
        const uint32_t now = NowMs();
        const uint32_t elapsed = now - timer->lastFireTime;
        if (timer->headStart + elapsed < timer->interval) continue;
        // A firing that came early by its head start lowers the lateness again.
        timer->lateness = timer->lateness + elapsed - timer->interval;
        timer->lastFireTime = now;
        if (timer->lateness > timer->catchUpLimit) timer->lateness = timer->catchUpLimit;
        const int32_t headStart = TruncToInt32(static_cast<double>(timer->interval) * timer->catchUpFactor);
        timer->headStart = static_cast<uint32_t>(std::min(headStart, static_cast<int32_t>(timer->lateness)));
        // Counters below -1 count on down and wrap as 32-bit numbers do, without overflow.
        if (timer->counter != -1) timer->counter = static_cast<int32_t>(static_cast<uint32_t>(timer->counter) - 1u);
        CNValue idValue(static_cast<double>(timer->id));
        CNValue counterValue(static_cast<double>(timer->counter));
        CallEvent(u"OnTimer", {&idValue, &counterValue});
    }

    for (TIMER* timer : pass) {
        if (timer->counter == 0 && !timer->killed) KillTimer(timer->id);
        timer->Release();
    }
}

// ---- Animations.

void CNPObject::AnimationDeleter::operator()(ANIMATION* animation) const { delete animation; }

void CNPObject::FireAnimateDone(int32_t reason, std::u16string_view message) {
    const char16_t* what = reason == kAnimateComplete ? u"COMPLETE" : reason == kAnimateStopped ? u"STOP" : nullptr;
    if (!what) return;
    CNValue whatValue(what);
    CNValue messageValue(message);
    CallEvent(u"OnAnimateDone", {&whatValue, &messageValue});
}

void CNPObject::Animate(uint32_t duration, int32_t speedClass, int32_t easing, const platform::Rect& startRect,
                        const platform::Rect& endRect, std::u16string_view message, const CNValue* properties) {
    base::ScopedRef hold(this);  // a handler may remove and release the object
    // Copies: the caller's texts may belong to the animation that is stopped first.
    const platform::String text(message);
    const platform::Rect start = startRect;
    const platform::Rect end = endRect;

    StopAnimate(kAnimateStopped);
    {
        CNValue messageValue(text.view());
        CallEvent(u"OnAnimateStart", {&messageValue});
    }

    if (duration == 0) {
        SetRect(end);
        SetPropertiesFromList(properties);
        FireAnimateDone(kAnimateComplete, text.view());
        Invalidate(0);
        return;
    }

    std::unique_ptr<ANIMATION, AnimationDeleter> record(new ANIMATION);
    record->speedClass = speedClass;
    record->easing = easing;
    record->duration = duration;
    record->message = text;
    record->startRect = start;
    record->endRect = end;
    record->rectChange = {int64_t{end.left} - start.left, int64_t{end.top} - start.top,
                          int64_t{end.right} - start.right, int64_t{end.bottom} - start.bottom};
    record->startTime = NowMs();

    const uint32_t count = properties ? properties->GetElementCount() : 0;
    for (uint32_t i = 0; i < count; ++i) {
        const platform::String item = properties->GetText(i);
        const std::u16string_view itemView = item.view();
        const size_t colon = itemView.find(u':');
        if (colon == std::u16string_view::npos || colon == 0) continue;
        const std::u16string_view name = itemView.substr(0, colon);
        const platform::String target(itemView.substr(colon + 1));
        const PROPERTYINFO* info = FindPropertyInfo(name);
        CNValue current;
        if (!info || !GetProperty(name, current)) continue;

        auto prop = std::make_unique<ANIMATION::PROP>();
        prop->type = static_cast<int32_t>(info->type);
        prop->name = platform::String(name);
        if (info->type == objects::PropType::kColor) {
            const Components from = ComponentsOf(ColorOfText(current.GetText(0)));
            const Components to = ComponentsOf(ColorOfText(target));
            prop->targetText = target;
            prop->startRed = from.red;
            prop->startGreen = from.green;
            prop->startBlue = from.blue;
            prop->redChange = to.red - from.red;
            prop->greenChange = to.green - from.green;
            prop->blueChange = to.blue - from.blue;
        } else {
            prop->startValue = current.GetNumber(0);
            prop->endValue = platform::Atof(target.view());
            prop->change = prop->endValue - prop->startValue;
        }
        const size_t before = record->properties.size();
        record->properties.Add(prop.get());
        if (record->properties.size() != before) prop.release();
    }

    // A handler of the events above may have started an animation of its own: end it, so that
    // the object runs one animation and every class count is lowered again.
    if (Rare() && Rare()->animation) StopAnimate(kAnimateStopped);
    if (Rare() && Rare()->animation) StopAnimate(kAnimateSilent);
    RareFields& rare = MakeRare();
    rare.animation = std::move(record);
    ++rare.animationSerial;
    if (m_view) m_view->BeginAnimation(speedClass);
}

void CNPObject::AnimateStep() {
    if (!Rare() || !Rare()->animation) return;
    base::ScopedRef hold(this);  // a handler may remove and release the object
    RareFields& rare = *Rare();
    const ANIMATION& animation = *rare.animation;
    const uint32_t serial = rare.animationSerial;
    const uint32_t elapsed = NowMs() - animation.startTime;
    const bool complete = elapsed > animation.duration;

    // Every value is worked out before the first set: the sets reach binds and watchers, whose
    // handlers may stop or replace this animation and so free its record.
    struct Update {
        platform::String name;
        CNValue value;
    };
    std::vector<Update> updates;
    updates.reserve(animation.properties.size());
    platform::Rect rect;
    if (complete) {
        rect = animation.endRect;
        for (const ANIMATION::PROP* prop : animation.properties) {
            if (prop->type == static_cast<int32_t>(objects::PropType::kColor))
                updates.push_back({prop->name, CNValue(prop->targetText.view())});
            else
                updates.push_back({prop->name, CNValue(prop->endValue)});
        }
    } else {
        const auto ease = [&](double begin, double change) {
            return CQGlobal::Ease(animation.easing, static_cast<double>(elapsed), begin, change,
                                  static_cast<double>(animation.duration));
        };
        const platform::Rect& from = animation.startRect;
        const ANIMATION::RectChange& by = animation.rectChange;
        rect.left = TruncToInt32(ease(from.left, static_cast<double>(by.left)));
        rect.top = TruncToInt32(ease(from.top, static_cast<double>(by.top)));
        rect.right = TruncToInt32(ease(from.right, static_cast<double>(by.right)));
        rect.bottom = TruncToInt32(ease(from.bottom, static_cast<double>(by.bottom)));
        for (const ANIMATION::PROP* prop : animation.properties) {
            if (prop->type == static_cast<int32_t>(objects::PropType::kColor)) {
                const uint32_t color = ComponentByte(ease(prop->startRed, prop->redChange)) |
                                       ComponentByte(ease(prop->startGreen, prop->greenChange)) << 8 |
                                       ComponentByte(ease(prop->startBlue, prop->blueChange)) << 16;
                updates.push_back({prop->name, CNValue(CQGlobal::FormatColor(color).view())});
            } else {
                updates.push_back({prop->name, CNValue(ease(prop->startValue, prop->change))});
            }
        }
    }

    const auto stillRunning = [&] { return rare.animation && rare.animationSerial == serial; };
    SetRect(rect);
    for (const Update& update : updates) {
        if (!stillRunning()) break;
        SetProperty(update.name.view(), update.value);
    }
    if (complete && stillRunning()) StopAnimate(kAnimateComplete);
    Invalidate(0);
}

void CNPObject::StopAnimate(int32_t reason) {
    if (!Rare() || !Rare()->animation) return;
    // Taken out first, so that a handler of "OnAnimateDone" finds no animation to stop again and
    // may start a new one.
    std::unique_ptr<ANIMATION, AnimationDeleter> ended = std::move(Rare()->animation);
    if (m_view) m_view->EndAnimation(ended->speedClass);
    FireAnimateDone(reason, ended->message.view());
}
