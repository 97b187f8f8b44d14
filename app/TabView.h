#pragma once
// Tab views of the section pages: one or more pages of a section as tabs of
// one window, with a tool tip per tab. The active page hears when the tab is
// about to change (OWNMSG_WINDOWS_TABCHANGING) and the newly active page when
// it became active (OWNMSG_WINDOWS_TABCHANGED).

#include "app/CTADoc.h"
#include "sections/framework/ui/BaseView.h"

#include <QPointer>
#include <QStringList>
#include <QTabWidget>


class CTabFormView : public QTabWidget {
    Q_OBJECT
public:
    explicit CTabFormView(QWidget *parent = nullptr);
    ~CTabFormView() override;

    // Adds the page as the last tab with its label and tool tip; with
    // sendInitialUpdate the page gets its initial update at once (a document
    // view's OnInitialUpdate, then OWNMSG_WINDOWS_REFRESHVIEW). Answers the page.
    QWidget *AddTabView(const QString &label, QWidget *page, CCTADoc *doc, const QString &toolTip,
                        bool sendInitialUpdate);
    // Removes the tab (the page is deleted); nothing for an index past the last tab.
    void RemoveTab(int index);
    void SetActiveTab(int index);
    // -1: the active page (null without tabs); 0..count-1: that tab's page; else null.
    QWidget *GetTabView(int index) const;
    // Tab icons cut from one picture strip, `width` pixels each; the colour
    // becomes transparent.
    void SetTabImages(const QString &pictureFile, int width, const QColor &transparent);
    // The tool tip of a tab, cut to the tip's 79 characters; false when the
    // tab's tip was never added.
    bool TabToolTipText(int index, QString &text) const;

    CCTADoc *Document() const { return m_doc; }

private:
    void OnCurrentChanged(int index);

    QStringList m_toolTips;
    QPointer<QWidget> m_active;
    QPointer<CCTADoc> m_doc;
};

// The tab view of the section kinds with a single page (and possibly an
// advanced-options page).
class CMyTabFormView : public CTabFormView, public CBaseView {
    Q_OBJECT
public:
    explicit CMyTabFormView(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
};
