// The records of form opening: a queued form request, a form history entry, and the process-wide
// count of queued requests that tells every view a form is being opened. Not here: the queue or
// the history lists themselves (CNPViewBrowser).
#pragma once

#include <atomic>
#include <cstdint>

#include "core/value.h"
#include "platform/draw_types.h"
#include "platform/string.h"

class CNPForm;
class CNPRootClient;

namespace browser {

// One request to show a built form (null: close the form) at the view's next fast tick.
struct FormRequest {
    CNPForm* form = nullptr;
    bool addToHistory = false;
    platform::String basedFormName;
    platform::String formName;
    int32_t stretch = 0;
    bool setDefaultStretch = false;
};

// One entry of a view's back or forward history.
struct FormHistoryEntry {
    platform::String basedFormName;
    platform::String formName;
    int32_t stretch = 0;
    CNValue openParameter;
};

// Queued requests of all views, plus one: 2 or more means a request is pending somewhere.
class RequestFormCounter {
public:
    static void Add() { s_count.fetch_add(1); }
    static void Remove() { s_count.fetch_sub(1); }
    static int32_t Count() { return s_count.load(); }
    // True while any view has a queued request.
    static bool IsPending() { return s_count.load() >= 2; }

private:
    static inline std::atomic<int32_t> s_count{1};
};

// The stretch code a form opens with: 5 the root's "Stretch", 6 the form's, 8 the current
// mode, each resolved twice; 7 the form's with ROOT and CURRENT resolved. Anything left outside
// 0 to 4 becomes 1 (STRETCH_FULL).
int32_t ResolveStretchCode(int32_t code, CNPForm* form, CNPRootClient* root, int32_t current);

// The rectangle a form of design rectangle `form` takes in a client area: by a zoom ratio other
// than 0 (design size times it), else by the stretch mode; then placed by the alignments (1
// centred, 2 right or bottom) when smaller than the client.
platform::Rect FitFormRect(const platform::Rect& form, const platform::Rect& client, double zoom, int32_t stretch,
                           int32_t placementX, int32_t placementY);

}  // namespace browser
