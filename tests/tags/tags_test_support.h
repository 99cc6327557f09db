// A recording subscriber for the tag tests: it logs every delivery (name, value text, changed)
// and can run a test's action from inside its callback. Not a fake server: tests use real ones.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "objects/tag_subscriber.h"
#include "platform/string.h"

namespace tags_test {

inline std::string Utf8(std::u16string_view text) { return platform::String(text).ToUtf8(); }

class Recorder : public CNPTagServer::ServerConnectionPoint {
public:
    struct Delivery {
        CNPTag* tag;
        std::string name;
        std::string text;  // element 0 as text
        double number;     // element 0 as a number
        uint8_t quality;
        uint32_t elements;
        bool changed;
    };

    explicit Recorder(bool wants = true) : wants(wants) {}

    bool WantsValue() override { return wants; }
    void OnTagValueChanged(CNPTag* tag, std::u16string_view tagName, const CNValue& value, bool changed) override {
        deliveries.push_back(Delivery{tag, Utf8(tagName), value.GetTextOrEmpty(0).ToUtf8(), value.GetNumber(0),
                                      value.GetQuality(), value.GetElementCount(), changed});
        if (onDelivery) onDelivery();
    }

    // The deliveries so far as "name=text" or "name=text*" (changed), then forgotten.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        for (const Delivery& d : deliveries) out.push_back(d.name + "=" + d.text + (d.changed ? "*" : ""));
        deliveries.clear();
        return out;
    }

    bool wants;
    std::vector<Delivery> deliveries;
    std::function<void()> onDelivery;
};

}  // namespace tags_test
