// NumberedList: the owning list of the devices and of the master groups, which gives each new
// record the next id (last id + 1) and starts again at 1 once it is emptied; a record that is
// deleted alone never lowers the count, so no id is given twice in between.
// Not here: what the records are (devices.h, groups.h).
#pragma once

#include <cstdint>

#include "base/vector.h"

namespace schedule {

// Id names the record's unsigned 32-bit id member.
template <typename T, auto Id>
class NumberedList : public CVector<T> {
public:
    // The last id + 1 becomes the record's id, then it is appended.
    void Add(T* record) override {
        record->*Id = ++m_lastId;
        CVector<T>::Add(record);
    }
    // Gives the id first, then inserts at 0..count; 0 (record not taken, id used up) otherwise.
    int InsertAt(int index, T* record) override {
        record->*Id = ++m_lastId;
        return CVector<T>::InsertAt(index, record);
    }
    // The last id back to 0, then every record deleted.
    void DeleteAll() override {
        m_lastId = 0;
        CVector<T>::DeleteAll();
    }
    // CopyFrom, then the source's last id.
    virtual NumberedList& CopyAll(const NumberedList& source) {
        this->CopyFrom(source);
        m_lastId = source.m_lastId;
        return *this;
    }

    int GetId(int index) const override { return static_cast<int>((*this)[static_cast<size_t>(index)]->*Id); }
    // The record with that id; null when none has it.
    T* FindByRecordId(uint32_t id) const { return this->FindById(static_cast<int>(id)); }
    uint32_t GetLastId() const { return m_lastId; }
    // Appends a record that keeps its own id, raising the last id to it (the file reader's step).
    void AddRead(T* record) {
        if (record->*Id > m_lastId) m_lastId = record->*Id;
        CVector<T>::Add(record);
    }

private:
    uint32_t m_lastId = 0;
};

}  // namespace schedule
