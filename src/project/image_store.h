// project::ImageStore: the running project's one store of image holders keyed by file name, so
// that every object showing the same file shares one holder; the last hand-back removes it.
// The store reads no file (a holder loads its picture when first drawn) and is not the holder
// itself (image_holder.h) nor the views that forward to it.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "base/critical.h"
#include "platform/string.h"

class CNImageHolder;

namespace project {

class ImageStore {
public:
    // Guards the store with the given section (the project's own) or, when null, with one of its own.
    explicit ImageStore(CQCriticalHandle* section = nullptr);
    // Forgets the entries; holders still out stay with their users.
    ~ImageStore();
    ImageStore(const ImageStore&) = delete;
    ImageStore& operator=(const ImageStore&) = delete;

    // The holder of that exact name (case counts), with one reference for the caller: the one
    // already stored, or a new one named so, whose file is not read here. Null for an empty name.
    CNImageHolder* LoadImage(std::u16string_view name);
    // Hands back one reference of a holder from LoadImage; the last one ends the holder and
    // removes its entry. Nothing for null.
    void ReleaseImage(CNImageHolder* holder);

    // The stored holder of that exact name, without a reference; null when there is none.
    CNImageHolder* Find(std::u16string_view name);
    // The number of names stored; 0 when empty.
    size_t GetCount();

private:
    CQCriticalHandle* m_section;
    CQCriticalHandle m_ownSection;
    // No reference of its own: a holder's count is the number of users that have not handed it back.
    std::map<std::u16string, CNImageHolder*, std::less<>> m_holders;
};

}  // namespace project
