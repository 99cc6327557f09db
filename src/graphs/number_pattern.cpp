// A label pattern taken apart into literal runs and conversions, each conversion written on its
// own so a pattern never reaches the C formatter with more than the one value.
#include "graphs/number_pattern.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "util/global.h"

namespace graphs {

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// One conversion ("%-8.3f" without a position) written for the value.
std::string WriteConversion(std::string piece, double value) {
    const char conversion = piece.back();
    std::string written;
    if (std::string_view("diuxXos").find(conversion) != std::string_view::npos) {
        // An integer conversion fed a double writes the number as it is.
        const std::string number = CQGlobal::DoubleToString(value).ToUtf8();
        piece.back() = 's';
        written.resize(piece.size() + number.size() + 64);
        const int n = std::snprintf(written.data(), written.size(), piece.c_str(), number.c_str());
        written.resize(n > 0 ? std::min<size_t>(static_cast<size_t>(n), written.size() - 1) : 0);
    } else {
        written.resize(piece.size() + 400);
        const int n = std::snprintf(written.data(), written.size(), piece.c_str(), value);
        written.resize(n > 0 ? std::min<size_t>(static_cast<size_t>(n), written.size() - 1) : 0);
    }
    return written;
}

}  // namespace

std::optional<std::string> FormatOneNumber(std::string_view pattern, double value) {
    std::string out;
    int sequential = 0;
    bool positional = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            out.push_back(pattern[i]);
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            out.push_back('%');
            ++i;
            continue;
        }
        size_t j = i + 1;
        // A position: "%N%" alone or "%N$" before the conversion.
        size_t k = j;
        while (k < pattern.size() && IsDigit(pattern[k])) ++k;
        bool thisPositional = false;
        if (k > j && k < pattern.size() && (pattern[k] == '%' || pattern[k] == '$')) {
            if (pattern.substr(j, k - j) != "1") return std::nullopt;  // no second argument
            thisPositional = true;
            if (pattern[k] == '%') {
                positional = true;
                if (sequential) return std::nullopt;
                out += WriteConversion("%g", value);
                i = k;
                continue;
            }
            j = k + 1;
        }
        if (thisPositional) {
            positional = true;
        } else if (++sequential > 1) {
            return std::nullopt;  // a second placeholder
        }
        if (positional && sequential) return std::nullopt;
        std::string piece = "%";
        while (j < pattern.size() && std::string_view("-+ #0").find(pattern[j]) != std::string_view::npos)
            piece.push_back(pattern[j++]);
        while (j < pattern.size() && IsDigit(pattern[j])) piece.push_back(pattern[j++]);
        if (j < pattern.size() && pattern[j] == '.') {
            piece.push_back(pattern[j++]);
            while (j < pattern.size() && IsDigit(pattern[j])) piece.push_back(pattern[j++]);
        }
        if (j >= pattern.size()) return std::nullopt;
        const char c = pattern[j];
        if (std::string_view("eEfFgGaAdiuxXos").find(c) == std::string_view::npos) return std::nullopt;
        piece.push_back(c);
        out += WriteConversion(piece, value);
        i = j;
    }
    if (!positional && !sequential) return std::nullopt;  // nothing takes the value
    return out;
}

}  // namespace graphs
