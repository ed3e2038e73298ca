#pragma once
// The application with its general error display: an exception that leaves an event
// handler ends that operation and is shown in an error box; the program goes on.
#include <QApplication>

class TLumadeckApp : public QApplication {
    Q_OBJECT
public:
    TLumadeckApp(int &argc, char **argv);
    bool notify(QObject *aEmpfaenger, QEvent *aEvent) override;

    // Shows the text of an error that no operation caught.
    static void ZeigeFehler(const QString &aText);
    // Loads Qt's German texts ("Ja", "Nein", "Abbrechen") when they are installed.
    void LadeUebersetzung();
};
