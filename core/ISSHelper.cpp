/*
 * Keeps a growing byte buffer with separate read and write positions, so that what Write appends
 * can be read from the start in pieces. Clear is the common way back to the empty state, used by
 * the destructor and by a Write that runs out of room.
 */
#include "core/ISSHelper.h"

#include <cstdlib>
#include <cstring>
#include <limits>

CISSHelper::~CISSHelper()
{
    Clear();
}

HRESULT CISSHelper::QueryInterface(const QUuid &iid, void **object)
{
    if (!object)
        return STG_E_INVALIDPOINTER;
    if (iid == IID_IUnknown || iid == IID_ISequentialStream) {
        *object = this;
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

quint32 CISSHelper::AddRef()
{
    return ++m_refs;
}

// Stops at 0 instead of wrapping round.
quint32 CISSHelper::Release()
{
    if (m_refs > 0)
        --m_refs;
    return m_refs;
}

HRESULT CISSHelper::Write(const void *source, quint32 count, quint32 *written)
{
    if (!source)
        return STG_E_INVALIDPOINTER;
    if (written)
        *written = 0;
    if (count == 0)
        return S_OK;
    // Compared by subtraction because the sum itself could wrap in 32 bits. On failure the earlier
    // content, references and status go as well.
    if (count > std::numeric_limits<quint32>::max() - m_length) {
        Clear();
        return E_OUTOFMEMORY;
    }
    // The first write passes a null buffer, which realloc treats as a plain allocation; on failure
    // the old block remains and Clear frees it.
    char *grown = static_cast<char *>(std::realloc(m_buffer, size_t(m_length) + count));
    if (!grown) {
        Clear();
        return E_OUTOFMEMORY;
    }
    m_buffer = grown;
    m_length += count;
    std::memcpy(m_buffer + m_writePos, source, count);
    m_writePos += count;
    if (written)
        *written = count;
    return S_OK;
}

HRESULT CISSHelper::Read(void *destination, quint32 count, quint32 *read)
{
    if (read)
        *read = 0;
    if (!destination)
        return STG_E_INVALIDPOINTER;
    if (count == 0)
        return S_OK;
    if (m_readPos >= m_length)
        return S_FALSE;
    // With 10 bytes stored, reads of 4 return 4, 4 and then 2 with S_FALSE.
    const quint32 n = qMin(count, m_length - m_readPos);
    std::memcpy(destination, m_buffer + m_readPos, n);
    m_readPos += n;
    if (read)
        *read = n;
    return n == count ? S_OK : S_FALSE;
}

void CISSHelper::Clear()
{
    std::free(m_buffer);
    m_buffer = nullptr;
    m_refs = 0;
    m_length = 0;
    m_status = 0;
    m_readPos = 0;
    m_writePos = 0;
}
