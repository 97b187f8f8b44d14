#pragma once
// CDlg3DIntegration (dialog 10133, "3D Integration"): the engine, the
// modules and the options of the unit's solid model, and the press that
// builds it into the 3D models folder.

#include <QDialog>
#include <QHash>

#include <memory>

class COffer;
class C3DIntegrator;
class QCheckBox;
class QComboBox;

class CDlg3DIntegration : public QDialog {
    Q_OBJECT
public:
    CDlg3DIntegration(COffer *offer, QWidget *parent = nullptr);
    ~CDlg3DIntegration() override;

    // The control of an id.
    QWidget *control(int id) const { return m_controls.value(id); }
    template <class T> T *controlAs(int id) const { return qobject_cast<T *>(control(id)); }

    // "Crea modello solido" (1): builds the model with the dialog's choices;
    // the dialog stays open.
    void OnCreateModel();

    // The folder the models are written to: the setting Path/Modelli3DPath.
    static QString OutputFolder();

private:
    COffer *m_offer = nullptr;
    std::unique_ptr<C3DIntegrator> m_generator;
    QHash<int, QWidget *> m_controls;
};

namespace qv {
// Opens the 3D dialog for a unit, modal, over the main window.
void Show3DIntegration(COffer *offer, QWidget *mainWindow);
} // namespace qv
