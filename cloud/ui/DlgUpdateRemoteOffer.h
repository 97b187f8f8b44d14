#pragma once
// Sends to the cloud the offers of a period that were never sent: the
// offers of this user and company whose export state is 0, one after the
// other through the main frame's automatic upload.

#include <QDialog>

class CLabel;
class CMainFrame;
class QDateEdit;
class QPushButton;

class CDlgUpdateRemoteOffer : public QDialog {
    Q_OBJECT
public:
    explicit CDlgUpdateRemoteOffer(CMainFrame *frame, QWidget *parent = nullptr);

    QDateEdit *fromEdit() const { return m_from; }
    QDateEdit *toEdit() const { return m_to; }
    CLabel *resultLabel() const { return m_result; }
    QPushButton *updateButton() const { return m_update; }

    // Button 1: counts the offers to send, asks, sends them and shows how many went.
    void OnUpdateOffers();

private:
    CMainFrame *m_frame;
    QDateEdit *m_from, *m_to;
    CLabel *m_result;
    QPushButton *m_update;
};
