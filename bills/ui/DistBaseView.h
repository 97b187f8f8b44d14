#pragma once
// The flat bill list of the unit as a table: filled on message 0x40B from
// qv::bills::FillBillList.

#include <QTableWidget>

class COffer;

class CDistBaseView : public QTableWidget {
    Q_OBJECT
public:
    explicit CDistBaseView(COffer *unit, QWidget *parent = nullptr);
    void Fill();

protected:
    bool event(QEvent *e) override;

private:
    COffer *m_unit;
};
