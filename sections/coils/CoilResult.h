#pragma once
// COILMULTIRESULT: what a coil maker's calculation hands back for one
// candidate coil, 100 values numbered 0 to 99. A value is a number (read as a
// double) or a text; a value the maker did not fill is unused. The coil keeps
// growable lists of them for the candidates of a calculation.

#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <stdexcept>

struct COILMULTIRESULT {
    static constexpr int Size = 100;
    std::array<QVariant, Size> valori;

    // Every value unused.
    void Clear()
    {
        for (QVariant &v : valori)
            v = QVariant();
    }
    bool IsUnused(int slot) const { return slot < 0 || slot >= Size || !valori[size_t(slot)].isValid(); }
    double GetDouble(int slot) const { return IsUnused(slot) ? 0.0 : valori[size_t(slot)].toDouble(); }
    QString GetText(int slot) const { return IsUnused(slot) ? QString() : valori[size_t(slot)].toString(); }
    void Set(int slot, const QVariant &value)
    {
        if (slot >= 0 && slot < Size)
            valori[size_t(slot)] = value;
    }
};

// A list of candidate records. Copies hold their own texts (QString values);
// emptying the list frees every text of every record.
class CoilResultList {
public:
    int GetSize() const { return int(m_items.size()); }
    const COILMULTIRESULT &GetAt(int index) const { return m_items.at(index); }
    COILMULTIRESULT &ElementAt(int index) { return m_items[index]; }
    // Sets the record at index, growing the list with zero records (all
    // values 0.0) when the index lies beyond it; a negative index is refused
    // and leaves the list unchanged.
    void SetAtGrow(int index, const COILMULTIRESULT &record)
    {
        if (index < 0)
            throw std::invalid_argument("negative index in a coil result list");
        while (m_items.size() <= index) {
            COILMULTIRESULT zero;
            for (QVariant &v : zero.valori)
                v = QVariant(0.0);
            m_items.append(zero);
        }
        m_items[index] = record;
    }
    int Add(const COILMULTIRESULT &record)
    {
        SetAtGrow(GetSize(), record);
        return GetSize() - 1;
    }
    void RemoveAll()
    {
        for (COILMULTIRESULT &r : m_items)
            r.Clear();
        m_items.clear();
        m_items.squeeze();
    }

private:
    QList<COILMULTIRESULT> m_items;
};
