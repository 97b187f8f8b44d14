#pragma once
// The sample installation's master databases and both languages, open for as
// long as the object lives: what the section kinds read when they are made,
// sized and priced.

#include "calc/Prezzi.h"
#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "support/TestSupport.h"

namespace kindstest {

class SampleMasterData {
public:
    bool open()
    {
        using qv::test::sampleDatabase;
        m_open = OpenDataSource(sampleDatabase(QStringLiteral("commoninfo")), g_dsCommonInfo)
                 && OpenDataSource(sampleDatabase(QStringLiteral("macchine")), g_dsMacchine)
                 && OpenDataSource(sampleDatabase(QStringLiteral("prezzi")), g_dsPrezzi);
        if (m_open)
            qv::setFormulaDatabases(g_dsPrezzi.connectionName(), g_dsMacchine.connectionName());
        return m_open && InterfaceLanguage().Open(QStringLiteral("Italiano"))
               && PrintLanguage().Open(QStringLiteral("English"));
    }
    void close()
    {
        if (m_open)
            qv::closeFormulaDatabases();
        m_open = false;
        g_dsCommonInfo.Close();
        g_dsMacchine.Close();
        g_dsPrezzi.Close();
    }
    ~SampleMasterData() { close(); }

private:
    bool m_open = false;
};

} // namespace kindstest
