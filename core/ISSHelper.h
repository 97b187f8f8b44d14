#pragma once
// An in-memory sequential stream: the offer model fills it with a long text
// (memo columns of offers, glossary and extra-price texts) and the database
// layer reads the bytes back out of it. Reference counting follows the COM
// stream it stands for, but never deletes the object: its owner keeps it on
// the stack or as a member.

#include "core/HResult.h"

#include <QByteArray>
#include <QUuid>

inline const QUuid IID_IUnknown{0x00000000, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
inline const QUuid IID_ISequentialStream{0x0c733a30, 0x2a1c, 0x11ce, 0xad, 0xe5, 0x00, 0xaa, 0x00, 0x44, 0x77, 0x3d};

class CISSHelper {
public:
    CISSHelper() = default;
    ~CISSHelper();
    CISSHelper(const CISSHelper &) = delete;
    CISSHelper &operator=(const CISSHelper &) = delete;

    // The stream itself for IUnknown and ISequentialStream (adding a reference), else E_NOINTERFACE.
    HRESULT QueryInterface(const QUuid &iid, void **object);
    quint32 AddRef();
    quint32 Release();

    // Copies up to count bytes from the read position: S_OK when all were read, S_FALSE when fewer.
    HRESULT Read(void *destination, quint32 count, quint32 *read);
    // Appends count bytes at the write position.
    HRESULT Write(const void *source, quint32 count, quint32 *written);
    // Frees the buffer and sets the count, length, status and positions to 0.
    void Clear();

    quint32 Length() const { return m_length; }
    QByteArray Bytes() const { return QByteArray(m_buffer, qsizetype(m_length)); }
    qint32 Status() const { return m_status; }
    void SetStatus(qint32 status) { m_status = status; }
    quint32 RefCount() const { return m_refs; }

private:
    quint32 m_refs = 0;
    char *m_buffer = nullptr;
    quint32 m_length = 0;
    qint32 m_status = 0;
    quint32 m_readPos = 0;
    quint32 m_writePos = 0;
};
