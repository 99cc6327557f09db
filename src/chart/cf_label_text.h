// A text that an object either owns or shares with another (a series point with its axis
// label, a text marker with a title). Copying duplicates an owned text and shares a shared one.
#pragma once

#include <memory>

#include "chart/cf_string.h"

class cf_LabelText {
public:
    cf_LabelText() = default;
    cf_LabelText(const cf_LabelText& other) { *this = other; }
    cf_LabelText& operator=(const cf_LabelText& other) {
        if (this == &other) return *this;
        m_owned = other.m_owned;
        m_present = other.m_present;
        m_text = other.m_owned && other.m_text ? std::make_shared<cf_String>(*other.m_text) : other.m_text;
        return *this;
    }

    // The text of its own, made on first use; present from now on.
    cf_String& Own() {
        if (!m_owned || !m_text) {
            m_text = std::make_shared<cf_String>();
            m_owned = true;
        }
        m_present = true;
        return *m_text;
    }
    // Shares the text; null changes nothing. Answers whether it took it.
    bool Share(std::shared_ptr<cf_String> text) {
        if (!text) return false;
        m_text = std::move(text);
        m_owned = false;
        m_present = true;
        return true;
    }
    const std::shared_ptr<cf_String>& Get() const { return m_text; }
    bool IsPresent() const { return m_present; }

private:
    std::shared_ptr<cf_String> m_text;
    bool m_owned = false;
    bool m_present = false;
};
